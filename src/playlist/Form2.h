#pragma once
// The playlist window: a borderless window with no taskbar button, docked under the
// main window. It shows the playlist store in List1, paints its caption bar CaptionPic
// from the skin's titlebar picture (active half while active, inactive half
// otherwise) and acts on the caption's three zones (minimise, roll up/down, close),
// on a double-click or Enter (play), Delete (remove the selected entry), F3 (track
// information), a left-button drag (moves the entry) and the right button (options
// menu); files dropped from the file manager are appended. A grip in the bottom-right
// corner changes its height; the window remembers its height and rolled-up state in
// "List.Height" / "List.State" (twips). The Add and List sub-buttons run the dialog
// procedures AddFolder, AddFiles, OpenListFile and SaveListAs (dialogs of Module2,
// owned by the dialog owner, the main window); files are added through a
// PlaylistAdder, so a folder of thousands of files keeps the windows answering while a
// progress strip runs under the list.
//
// Controls, by their design names: CaptionPic, List1, BackgroundImg, Picture1 with
// Label1 (the Add group button), Picture2 with Label2 (the List group button),
// Buttons2(0..4) with Buttons_Label(0..4) (the sub-buttons, hidden), ButtonUp and
// ButtonDown (the hidden holders of the raised and the pressed button picture) and
// Label3 (the height grip).
//
// Units: widget geometry is in pixels; the heights this class stores and reports are
// in twips, 15 to a pixel. GUI thread only.

#include "common/KeyCommands.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class AddProgress;
class PlaylistAdder;
class PlaylistStore;
class PlaylistView;
struct SkinFolder;
class QLabel;
class QListView;
class Form2Grip;
class SkinButton;
class SkinCaption;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // Creates the window hidden, showing store in List1, with the captions of the
    // current language (GreekInterface). The height is not restored here: the owner
    // calls restoreStoredHeight() once it is created.
    explicit Form2(PlaylistStore& store, QWidget* parent = nullptr);
    // The same, adding files through adder (the one that appends to store, owned by
    // whoever owns the store); the window above makes an adder of its own.
    Form2(PlaylistStore& store, PlaylistAdder& adder, QWidget* parent = nullptr);
    ~Form2() override;

    PlaylistStore& store() const;

    // The list and its selection (-1: none).
    QListView* List1() const;
    int selectedIndex() const;
    void setSelectedIndex(int index);

    // Controls the skin loader and tests reach by name.
    QWidget* CaptionPic() const;
    QWidget* Picture1() const;
    QWidget* Picture2() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QWidget* Buttons2(int i) const;          // i = 0..4; nullptr outside
    QLabel* Buttons_Label(int i) const;      // i = 0..4; nullptr outside
    QWidget* BackgroundImg() const;
    QWidget* Label3() const;

    // Skin (LOAD_SKIN). A null pixmap leaves the picture as it was.
    // ButtonUp: the raised face; Picture1 and Picture2 show it and take its size, and
    // the captions are centred on them.
    void setButtonUp(const QPixmap& picture);
    // ButtonDown: the pressed face.
    void setButtonDown(const QPixmap& picture);
    QPixmap ButtonUp() const;
    QPixmap ButtonDown() const;
    // titlebar.bmp; CaptionPic paints its active (top) or inactive (bottom) half.
    void setTitlebar(const QPixmap& titlebar);
    QPixmap titlebar() const;
    void setCaptionActive(bool active);
    bool captionActive() const;
    // List1's background and text colours.
    void setListColors(QColor back, QColor fore);
    // The button captions' colour (Label1, Label2, Buttons_Label(0..4)); the sub-button
    // captions are centred on their buttons again.
    void setButtonsForeColor(QColor fore);
    // The window's background colour (what BackgroundImg shows inside its border).
    void setFormBackColor(QColor back);
    // The playlist window's part of a skin load (skin/Skin.h): the buttons' faces
    // (buttonUP.bmp, buttonDOWN.bmp), the inactive caption (titlebar.bmp), the list's
    // and the window's colours, then the button captions' colour.
    void applySkin(const SkinFolder& skin);

    // Geometry in twips.
    int captionHeightTwips() const;      // CaptionPic's height: 225
    int heightTwips() const;
    void setHeightTwips(int twips);
    bool isRolledUp() const;             // no taller than CaptionPic
    // The height to roll down to when nothing is stored (the main window's height;
    // 2250 twips unless told otherwise).
    void setDefaultHeightTwips(int twips);
    int defaultHeightTwips() const;

    // At creation: "List.State" other than "Normal" rolls the window up to CaptionPic;
    // otherwise the height becomes "List.Height" (default: defaultHeightTwips()). A
    // stored height that is not a number leaves the height as it was.
    void restoreStoredHeight();
    // At exit: taller than CaptionPic writes "List.Height" = the height and
    // "List.State" = "Normal"; otherwise only "List.State" = "Min".
    void saveStoredHeight() const;

    // The caption's roll zone: rolls up to CaptionPic, or back down to the stored
    // "List.Height" (default: defaultHeightTwips()).
    void rollUpOrDown();

    // DockListWindow: moves the window under mainWindow with its left edge and width;
    // the height is kept.
    void dockUnder(const QWidget& mainWindow);

    // The caption bar's press handler (x in pixels from its left edge), as a left press.
    void captionPressed(int x);

    // Button groups: close hides the sub-buttons and raises both group buttons; without
    // close only the sub-buttons are raised.
    void ResetButtonGroups(bool close);

    // Renumbers every display line; nothing while a drag is under way.
    void UPDATE_LIST_NUMBER();

    // ---- the dialog procedures (sub-buttons 0 to 3) ----
    // The window that owns the dialogs and message boxes (the main window); this window
    // when none is set.
    void setDialogOwner(QWidget* owner);
    // The folder chooser "Mp3 Directory"; the folder's files are appended.
    void AddFolder();
    // The open dialog for media files (several may be chosen); the chosen files that
    // still exist are appended and LastFileDir becomes their folder.
    void AddFiles();
    // The open dialog for list files: an absolute path is loaded (LoadList), the first
    // entry loaded without playing (loadRequested(0)) and LastListDir set.
    void OpenListFile();
    // The save dialog: the playlist is written, ".list" added to a path with no ".",
    // LastListDir set.
    void SaveListAs();

    // ---- commands of the options menu ----
    // Remove Track: the selected entry goes; with nothing selected a message says so.
    void removeTrack();
    // Remove all: asks first; on Yes the playlist is emptied and allRemoved() follows.
    void removeAll();
    // A saved list chosen from the Lists menu (a file name in StatePath() + "/Lists"):
    // nothing when the file is gone; otherwise the track is closed
    // (closeTrackRequested), the list loaded and its first entry loaded without playing.
    void openSavedList(const QString& fileName);

    // ---- adding many files ----
    // Appends files dropped on the list, in their order (folders too, no check).
    void addDroppedFiles(const QStringList& paths);
    PlaylistAdder& adder() const;
    // The exit: an add under way ends; what it has read so far is appended.
    void stopAdding();
    AddProgress* progressStrip() const;

    // ---- the drag in the list (left button held) ----
    bool ListDragging = false;
    int16_t DragFrom = 0;
    QString DragLine;
    int16_t DragTo = 0;

signals:
    // Double-click or Enter on entry index (never -1): the owner loads and plays it.
    void playRequested(int index);
    // The caption's close zone: the show-playlist command (Show_List_Menu2), which hides
    // this window.
    void showListToggleRequested();
    // The caption's minimise zone: the owner hides the main and playlist windows and,
    // without the tray option, shows the menu window minimised.
    void minimiseRequested();
    // The right button released over the list: the options menu at globalPos.
    void optionsMenuRequested(QPoint globalPos);
    // F3 in the list: the track information command.
    void trackInfoRequested();
    // A list file was loaded (OpenListFile, a saved list): the owner loads entry index
    // without playing it (UpdateMP3(index, False)).
    void loadRequested(int index);
    // A saved list is about to replace the playlist: the owner closes the track's media
    // device.
    void closeTrackRequested();
    // Remove all was answered Yes and the playlist emptied: the owner closes the media
    // device and blanks the title and track-number labels.
    void allRemoved();
    // A player's key (KeyCommands.h) pressed in this window: the owner runs it as the
    // main window does. Up and Down stay the list's own (they move the selection that
    // Enter and Delete act on).
    void keyCommandRequested(KeyCommand command);
    // A left-button drag in the list began (the button went down) or ended: the list
    // changes it makes are one step for undo.
    void listDragging(bool on);
    // Ctrl+Z / Ctrl+Shift+Z: undo or redo the last change to the list.
    void undoRequested();
    void redoRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;   // the player's keys off the list

private:
    void layoutControls();
    void centreCaptions();
    void SetEnglishListCaptions();
    void toggleAddGroup();
    void toggleListGroup();
    void HighlightSubButton(int index);
    void runSubButton(int index);
    void removeSelected();
    void List1_MouseDown();
    void List1_MouseMove();
    void List1_MouseUp();
    QWidget* dialogOwner() const;
    int storedHeightTwips() const;

    PlaylistStore& store_;
    SkinCaption* CaptionPic_ = nullptr;
    PlaylistView* List1_ = nullptr;
    QWidget* BackgroundImg_ = nullptr;
    SkinButton* Picture1_ = nullptr;
    SkinButton* Picture2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    std::array<SkinButton*, 5> Buttons2_{};
    std::array<QLabel*, 5> Buttons_Label_{};
    Form2Grip* Label3_ = nullptr;
    AddProgress* progress_ = nullptr;
    PlaylistAdder* adder_ = nullptr;
    std::unique_ptr<PlaylistAdder> ownAdder_;
    QWidget* dialogOwner_ = nullptr;
    bool dragMoved_ = false;           // the entry moved during this drag
    bool dragCarriesCurrent_ = false;  // the dragged entry was the current one at the press
    QPixmap ButtonUp_;
    QPixmap ButtonDown_;
    int defaultHeightTwips_;
};
