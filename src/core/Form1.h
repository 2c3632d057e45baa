#pragma once
// The main window: borderless, 300 x 150 pixels, no taskbar button. It holds the
// controls of the player's face and shows what the player core (core/Player.h) says:
// the title, album, details and track-number lines, the time, the position thumb, the
// volume bars. Its input (the transport buttons, the position bar, the volume bars,
// the caption bar) goes to the player; its chrome (the skinned caption, moving,
// minimising, rolling up, docking the playlist window) stays here
// (Form1Chrome.cpp), and so does its part of a skin load (Form1Skin.cpp) and the
// windows' side of start-up and exit (Form1Startup.cpp). Every control carries its
// design name (Label3, Buttons1(2), ...).
//
// It creates the other windows: the menu window Form5 (start-up step 11), the
// playlist window Form2 and the video window Form6 (created hidden by the first skin
// load); core/WindowWiring.cpp connects each of them, and this window, to the player.
//
// Units: the window works in pixels; stored places ("Top", "Left") are twips, 15 to a
// pixel. GUI thread only.

#include "common/KeyCommands.h"
#include "core/PlayerWindows.h"
#include "core/ShownPlace.h"

#include <QBasicTimer>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Form2;
class Form5;
class Form6;
class Player;
class Skin;
class SkinButton;
class SkinCaption;
class SkinLabel;
class SkinnedWidget;
struct SkinFolder;
namespace platform {
class ConfigureWatch;
}

class Form1 : public QWidget, public PlayerWindows {
    Q_OBJECT
public:
    // Builds the window as designed (disabled, hidden), showing what player says.
    explicit Form1(Player& player, QWidget* parent = nullptr);
    ~Form1() override;   // the close request when no exit ran (the device first), then the windows go

    Player& player() const { return player_; }   // the player this window shows

    // ---- input, handed to the player (Form1Input.cpp) ----
    // The transport dispatcher: the code in TempPic's tag ("0".."5") to the player.
    void TempPic_Click();
    void Label3_Click();                 // elapsed <-> remaining time
    void Label5_Click(int i);            // volume bar i: its level
    void Image1_Click();                 // mute / unmute (the saved level in Image2(0)'s tag)
    // A key of the main or playlist window (KeyCommands.h): the transport commands as
    // their buttons, the seeks and the volume bars, mute, and the playlist window's add,
    // open and save dialogs.
    void runKeyCommand(KeyCommand command);
    void BackProgress_MouseUp(Qt::MouseButton button, int x);   // seek to x
    void Image17_MouseDown();            // the thumb held
    void Image17_MouseMove(int xInThumb);   // the held thumb dragged (x inside the thumb)
    void Image17_MouseUp();              // seek to where the thumb was let go
    void ClearHover();                   // the pointer left the buttons

    // ---- showing what the player says ----
    // The volume bars for a level 0..65535, in VolumeForeColor / VolumeBackColor.
    void showVolume(uint32_t level);

    // ---- skin and chrome (Form1Skin.cpp, Form1Chrome.cpp) ----
    // Loads the skin at path (empty: the default) into every window (skin/Skin.h).
    void LOAD_SKIN(const QString& path);
    Skin& skin() const { return *skin_; }        // the current skin, announced to every window
    void Set_SKIN_Pictures();            // the two toggles' faces from their state
    void ShowButtonHover(int index);     // TempPic over transport button index
    void SetButtonToolTips();            // the transport buttons' tool tips in this run's language
    void SetEnglishCaptions();           // the fixed texts in English (GreekInterface false)
    void CaptionPic_MouseDown(Qt::MouseButton button, int x);   // a caption zone, or a move
    void Label7_MouseDown(Qt::MouseButton button);   // the options menu
    void Label9_MouseDown(Qt::MouseButton button);   // moves the window
    void MinimiseToTaskbar();            // hides this and the list window; tray icon or stand-in stays
    void RollUpOrDown();                 // the window to its caption bar, or back to its full height
    // DockListWindow(): the playlist window directly under this window, same left and
    // width, its height unchanged.
    void DockListWindow();

    // ---- the skin's colours held outside a control ----
    int32_t VolumeBackColor() const { return VolumeBackColor_; }   // unlit volume bars ("volume_back")
    int32_t VolumeForeColor() const { return VolumeForeColor_; }   // lit volume bars ("volume_fore")

    // ---- the windows it creates ----
    Form2* form2() const { return Form2_; }   // the playlist window (nullptr until created)
    Form5* form5() const { return Form5_; }   // the menu and tray window
    Form6* form6() const { return Form6_; }   // the video window
    void ensureChildWindows();   // creates Form2 and Form6 hidden when missing
    void ensureVideoWindow();    // creates Form6 hidden when missing

    // ---- controls, by their design names ----
    SkinCaption* CaptionPic() const { return CaptionPic_; }   // the caption bar (titlebar.bmp)
    SkinButton* Label7() const { return Label7_; }     // "Options" in the caption: the options menu
    SkinButton* Label9() const { return Label9_; }     // the application title in the caption
    SkinLabel* Label10() const { return Label10_; }   // the track number
    SkinButton* Label3() const { return Label3_; }     // the time (elapsed or remaining)
    SkinLabel* Label1() const { return Label1_; }     // the title with its length; tag: the scrolling title
    SkinLabel* Label201() const { return Label201_; } // the album line
    SkinLabel* Label4() const { return Label4_; }     // the MPEG details line
    SkinButton* Buttons2(int i) const;                // toggles: 0 playlist (pl.bmp), 1 keep playing (rep.bmp)
    SkinnedWidget* BackProgress() const { return BackProgress_; }   // the position bar
    SkinnedWidget* Image17() const { return Image17_; }   // the position bar's thumb (progress.bmp)
    SkinnedWidget* Buttons1(int i) const;             // transport 0 previous .. 4 next, 5 eject (hidden)
    SkinButton* TempPic() const { return TempPic_; }   // hover face over a button; tag: its code
    SkinButton* Image1() const { return Image1_; }     // the volume icon (mute)
    SkinButton* Label5(int i) const;                  // volume bar i (0 rightmost and tallest)
    int Label5Count() const;                          // volume bars built (1 until InitMainWindow: 20)
    // The hidden picture holders.
    QPixmap Picture1Holder() const { return Picture1_; }   // cButtons.bmp
    QPixmap TitlebarPic() const { return TitlebarPic_; }   // titlebar.bmp
    QPixmap RepPic() const { return Rep_pic_; }            // rep.bmp
    QPixmap PlPic() const { return Pl_pic_; }              // pl.bmp
    QPixmap Image2(int i) const { return Image2_[i == 1 ? 1 : 0]; }   // 0.ico, 1.ico
    QString Image2Tag() const { return Image2Tag_; }   // the saved level while muted
    QPixmap backgroundPicture() const { return background_; }         // main.bmp

    // ---- PlayerWindows: the windows' steps of start-up and exit (Form1Startup.cpp) ----
    // Each step's role is stated at its declaration in core/PlayerWindows.h.
    void showApplicationTitle() override;         // 1-3: the caption (and the icon)
    void showLanguage() override;                 // 7-8: tool tips and fixed texts
    void placeMainWindow(std::optional<int> leftTwips, std::optional<int> topTwips) override;   // 10
    void createMenuWindow() override;             // 11: Form5
    void toggleTrayOption() override;             // 14: eikoll clicked
    void toggleKeepPlaying() override;            // 15: synexeia2 clicked
    void hideForHiddenStart(bool trayOption) override;   // 16
    void loadStoredSkin() override;               // 17-21: the Skin menu, the stored skin
    void InitMainWindow() override;               // 22: the window's part
    void toggleListShown() override;              // 23: Show_List_Menu2 clicked
    void enableMainWindow() override;             // 24
    void prepareStartList() override;             // the icon, Form2 and Form6 before a late start list
    int32_t videoSurface() override;              // Form6's Picture2, created when missing
    bool titleFits(const QString& text) const override;   // the text fits Label1
    bool trayOption() const override;             // eikoll checked
    QPoint mainWindowPlaceTwips() const override; // this window's place, in twips
    std::optional<QString> checkedSkin() const override;   // the checked Skin menu entry's folder
    void saveWindowState() override;              // Form2's height and rolled-up state
    void closeWindows() override;                 // unload 8: the other windows close, this hides

signals:
    // The window's first paint has run: work that can wait until the user sees the
    // player goes then (queued, so that it follows the paint onto the screen).
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;       // main.bmp; the first paint runs a waiting start list
    void keyPressEvent(QKeyEvent* event) override;      // the player's keys: runKeyCommand
    void mouseMoveEvent(QMouseEvent* event) override;   // off the buttons: ClearHover
    void closeEvent(QCloseEvent* event) override;       // a desktop close request is the exit command
    void changeEvent(QEvent* event) override;           // activation: caption face, the list docks
    void moveEvent(QMoveEvent* event) override;         // during a system move: restarts moveSettle_
    void showEvent(QShowEvent* event) override;         // holds the shown place, watches for the frame
    void timerEvent(QTimerEvent* event) override;       // moveSettle_: the move ended, the list docks

private:
    void buildControls();                     // every control at its design place
    void connectControls();                   // the controls' input to the handlers above
    void addKeyActions();                     // the player's keys, ahead of the focused button
    void paintCaption(bool active);           // CaptionPic from titlebar.bmp's active or inactive half
    void startMove();                         // the window manager's move loop (a caption drag)
    void configureNoticed(const ConfigureNotice& notice);   // the held place: asked again, or the answer taken
    void loadLook();                          // the program icon, Label3's and BackProgress's pointer (once)
    void applySkin(const SkinFolder& skin);   // the main window's part of a skin
    QSizeF stripSize() const;                 // cButtons.bmp's size, or its design size

    Player& player_;                          // what every control shows comes from here
    Skin* skin_ = nullptr;                    // owned (child QObject)
    Form2* Form2_ = nullptr;                  // the windows it creates (owned, deleted at exit)
    Form5* Form5_ = nullptr;                  // (start-up step 11)
    Form6* Form6_ = nullptr;                  // (with Form2, by the first skin load)
    std::vector<QPointer<QWidget>> closing_;   // windows closed by the exit, deleted later

    // The controls.
    SkinCaption* CaptionPic_ = nullptr;       // the caption bar
    SkinButton* Label7_ = nullptr;            // "Options"
    SkinButton* Label9_ = nullptr;            // the application title
    SkinLabel* Label10_ = nullptr;            // the track number
    SkinButton* Label3_ = nullptr;            // the time
    SkinLabel* Label1_ = nullptr;             // the title
    SkinLabel* Label201_ = nullptr;           // the album line
    SkinLabel* Label4_ = nullptr;             // the MPEG details line
    std::array<SkinButton*, 2> Buttons2_{};   // the playlist and keep-playing toggles
    SkinnedWidget* BackProgress_ = nullptr;   // the position bar
    SkinnedWidget* Image17_ = nullptr;        // its thumb
    std::array<SkinnedWidget*, 6> Buttons1_{};   // the transport buttons
    SkinButton* TempPic_ = nullptr;           // the hover face; tag: the button's code
    SkinButton* Image1_ = nullptr;            // the volume (mute) icon
    std::array<SkinButton*, 20> Label5_{};    // the volume bars
    int label5Count_ = 1;            // volume bars built so far (20 after InitMainWindow)
    int32_t VolumeBackColor_ = 0;    // colour codes as colors.ini gives them
    int32_t VolumeForeColor_ = 12;   // ("volume_back", "volume_fore")

    QPixmap background_;     // main.bmp
    QPixmap Picture1_;       // cButtons.bmp
    QPixmap TitlebarPic_;    // titlebar.bmp
    QPixmap Rep_pic_;        // rep.bmp
    QPixmap Pl_pic_;         // pl.bmp
    std::array<QPixmap, 2> Image2_;   // 0.ico, 1.ico
    QString Image2Tag_;      // Image2(0)'s tag: the saved level while muted
    QIcon Image5_;           // the program's icon
    QPixmap pointer_;        // the custom pointer of Label3 and BackProgress
    bool paintedOnce_ = false;     // the first paint has run (a waiting start list goes then)
    bool lookLoaded_ = false;      // loadLook has run
    bool systemMoving_ = false;    // the window manager is moving the window
    // The place the window was shown at, held until the window manager has said where
    // it stands (core/ShownPlace.h); every move after that is the window's new place.
    ShownPlaceHold placeHold_;
    platform::ConfigureWatch* configureWatch_ = nullptr;   // tells the window manager's configure notices
    QBasicTimer moveSettle_;   // the window has come to rest after a system move
};
