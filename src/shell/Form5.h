#pragma once
// The hidden menu window: it owns every menu of the player and the tray icon, and it
// stands in for the player on the taskbar (shown minimised) while the main window is
// hidden without the tray option. It is never meant to be seen otherwise: it sits off
// the screen at (-3000, -3000) twips, black, titled "Menus" until the main window gives
// it its own title.
//
// Menus, used only as popups:
// - the tray menu as87_2(): epanafora (Restore, the default entry), Tracks with the
//   playlist entries ww(0), ww(1), ..., play11, diakoph, sxetika, exit2_2;
// - the options menu as87_3(): Plhr_Mp3, removefile, removeALL, Listes1 with the saved
//   lists ListMenu(0), ..., the check-mark toggles Show_List_Menu2, eikoll, synexeia2,
//   language_menu, rytmiseis_menu, sort_menu, skin_menu with the skins skin1(0), ...,
//   sxetikk, undo_menu, redo_menu, exitBRE.
// Texts are Greek, or English when the window is created while GreekInterface is false.
// Each menu refills its dynamic entries just before it shows.
//
// The check-mark toggles are checkable actions; trigger() runs one as a click
// (eikoll->trigger() flips the check mark and adds or removes the tray icon). Their
// check marks are the stored state. Entries whose work belongs to another window only
// signal; the owner acts.
//
// The tray icon exists exactly while eikoll is checked; destroying the window removes
// it. GUI thread only.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class PlaylistStore;
class QAction;
class QMenu;
class QSystemTrayIcon;

class Form5 : public QWidget {
    Q_OBJECT
public:
    // Builds the menus in the current language, creates AppPath() + "/Lists" when the
    // application folder has none, and stays hidden.
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;   // the tray icon goes with the window

    // Where the Tracks submenu takes its entries (the playlist's display lines), and
    // which entry counts as playing while the device reports "playing": the number
    // shown by the main window's track-number label (1-based; 0 or less for none).
    void setPlaylistStore(const PlaylistStore* store);
    void setTrackNumberSource(std::function<int()> shownTrackNumber);   // the player's
    // Whether a track plays (the player's answer; without a source none plays).
    void setPlayingSource(std::function<bool()> isPlaying);

    // The two popup menus.
    QMenu* as87_2() const;   // tray menu
    QMenu* as87_3() const;   // options menu
    QMenu* skin_menu() const;  // options: Skin, the skin folders skin1(i)
    QMenu* Tracks() const;     // tray: Tracks, the playlist entries ww(i)
    QMenu* Listes1() const;    // options: Lists, the saved lists ListMenu(i)

    // The check-mark toggles (checkable; trigger() = a click).
    QAction* const eikoll;            // tray icon
    QAction* const synexeia2;         // keep playing (ContinuePlaying)
    QAction* const Show_List_Menu2;   // playlist window shown (ListShown)

    // The fixed entries.
    QAction* epanafora = nullptr;       // tray: Restore, the default entry
    QAction* play11 = nullptr;          // tray: play (TempPic code "1")
    QAction* diakoph = nullptr;         // tray: stop (TempPic code "3")
    QAction* sxetika = nullptr;         // tray: the About box
    QAction* exit2_2 = nullptr;         // tray: exit
    QAction* Plhr_Mp3 = nullptr;        // options: track information dialog
    QAction* removefile = nullptr;      // options: remove the selected entry
    QAction* removeALL = nullptr;       // options: empty the playlist
    QAction* undo_menu = nullptr;       // options: undo the last change to the list (Ctrl+Z)
    QAction* redo_menu = nullptr;       // options: redo what the undo took back (Ctrl+Shift+Z)
    QAction* greek_language_menu = nullptr;     // options: Greek from the next start
    QAction* english_language_menu = nullptr;   // options: English from the next start
    QAction* rytmiseis_menu = nullptr;  // options: file associations dialog
    QAction* Sort_By_Title = nullptr;   // options: sort the playlist by title
    QAction* Sort_By_FileName = nullptr;   // options: sort the playlist by file name
    QAction* sxetikk = nullptr;         // options: the About box
    QAction* exitBRE = nullptr;         // options: exit

    // Dynamic entries: nullptr for an index that has no entry.
    QAction* ww(int i) const;           // Tracks submenu entry i: plays entry i
    int wwCount() const;                // Tracks entries (at least the placeholder ww(0))
    QAction* ListMenu(int i) const;     // Listes1 entry i: a saved list in Lists
    int ListMenuCount() const;          // Listes1 entries (at least ListMenu(0))

    // The Skin menu. Entry 0 always exists ("Skin1", empty tag, at first); each entry's
    // tag (its folder path) is its QAction::data() text.
    QAction* skin1(int i) const;        // Skin menu entry i; nullptr outside
    int skinCount() const;              // Skin menu entries (at least skin1(0))
    QString skinTag(int i) const;       // entry i's folder path ("" outside)
    // Rebuilds the entries from the plain folders under AppPath() + "/skin", sorted by
    // name, then Check_Skin_MENU().
    void GetSkin();
    // Each entry's check mark: on exactly when its tag equals SkinName, letter case
    // ignored.
    void Check_Skin_MENU();
    // Click on skin1(index): check only that entry, SkinName = its tag, skinChosen(tag).
    void skin1_Click(int index);
    // The first entry whose tag equals name (letter case ignored), or -1.
    int findSkinEntry(const QString& name) const;
    // The tag of the first checked entry; empty when none is checked.
    std::optional<QString> checkedSkinTag() const;

    // Tray icon state: present exactly while eikoll is checked (whether the desktop
    // shows it is the desktop's business).
    bool trayIconPresent() const;
    QSystemTrayIcon* trayIcon() const;  // nullptr while eikoll is unchecked
    // The tray notifications: a left press restores, a right press opens the tray menu.
    void trayLeftPressed();
    void trayRightPressed();   // (without the desktop's own menu handling)

    // Restore (tray left press, epanafora): nothing while DialogOpen is not 0; otherwise
    // hides this window and signals restoreRequested().
    void Restore();

    // The taskbar stand-in: shown minimised, so its taskbar button is the player's.
    void showAsTaskbarStandIn();
    // The main window has been hidden: the player stays reachable through the tray icon
    // when eikoll is checked and the desktop has a notification area, else through the
    // taskbar stand-in. The first time the option is on with no notification area, the
    // user is told why the player stays on the taskbar.
    void keepReachable();

    // Unload at exit: removes the tray icon and closes the window for good (a close
    // request from the desktop, by contrast, asks the owner to exit: exitRequested()).
    void Unload();

    // Refills the dynamic entries as the menus' opening does (also run on aboutToShow).
    void refreshTrayMenu();      // the Tracks entries
    void refreshOptionsMenu();   // the saved lists in Listes1, the Skin menu

signals:
    // The toggles changed (the new check mark); the tray toggle acts on the icon itself.
    void keepPlayingToggled(bool on);   // ContinuePlaying is already set
    void listShownToggled(bool shown);  // ListShown is already set; owner shows/hides Form2
    // Restore from the tray: the owner shows and enables the main window, raises it
    // without activating it and, when Show_List_Menu2 is checked, docks and shows the
    // playlist window.
    void restoreRequested();
    // Restore from the taskbar button (the stand-in left its minimised state): the owner
    // shows the main window, and the playlist window at its own place when ListShown.
    void taskbarRestoreRequested();
    // Entries.
    void skinChosen(const QString& path);   // owner runs LOAD_SKIN(path)
    void trackChosen(int index);            // ww(i): UpdateMP3(i, true)
    void playRequested();                   // play11: TempPic tag "1"
    void stopRequested();                   // diakoph: TempPic tag "3"
    void exitRequested();                   // exit2_2, exitBRE, closing this window
    void trackInfoRequested();              // Plhr_Mp3
    void removeTrackRequested();            // removefile
    void removeAllRequested();              // removeALL
    void undoRequested();                   // undo_menu
    void redoRequested();                   // redo_menu
    void savedListChosen(const QString& fileName);   // ListMenu(i): a file in Lists
    void languageChosen(bool greek);        // greek_language_menu / english_language_menu
    void associationsRequested();           // rytmiseis_menu
    void sortByTitleRequested();            // Sort_By_Title
    void sortByFileNameRequested();         // Sort_By_FileName
    // sxetikk: the box is titled with the entry's text; sxetika: an empty title (the
    // box keeps its own).
    void aboutRequested(const QString& title);

protected:
    // The stand-in restored from its taskbar button: taskbarRestoreRequested().
    void changeEvent(QEvent* event) override;
    // A close from outside (the stand-in's Close) is exitRequested(); Unload closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();          // both popups and their entries, in the Greek texts
    void MAKE_english();        // every entry's English text (GreekInterface false)
    void showKeys();            // the windows' keys beside the entries that do the same
    void AddTrayIcon();         // the tray icon with as87_2 as its menu
    void RemoveTrayIcon();      // (nothing when there is none)
    void onEikoll(bool checked);       // the tray toggle: adds or removes the icon
    void onSynexeia2(bool checked);    // the keep-playing toggle: ContinuePlaying
    void onShowList(bool checked);     // the playlist toggle: ListShown
    void ClearTracksMenu();     // drops every Tracks entry but ww(0)
    void clearSkinEntries();    // drops every Skin entry but skin1(0)
    QAction* addSkinEntry();    // a checkable Skin entry whose click is skin1_Click
    // An entry or submenu named name, in Greek, with its English text kept for
    // MAKE_english.
    QAction* addEntry(QMenu* menu, const char* name, const char* greek, const char* english);
    QMenu* addSubmenu(QMenu* menu, const char* name, const char* greek, const char* english);   // same, a submenu

    QMenu* as87_2_ = nullptr;          // the tray menu
    QMenu* as87_3_ = nullptr;          // the options menu
    QMenu* Tracks_ = nullptr;          // tray: the playlist entries
    QMenu* Listes1_ = nullptr;         // options: the saved lists
    QMenu* language_menu_ = nullptr;   // options: Language (Greek, English)
    QMenu* sort_menu_ = nullptr;       // options: Sort
    QMenu* skin_menu_ = nullptr;       // options: Skin
    std::vector<QAction*> ww_;         // the Tracks entries
    std::vector<QAction*> ListMenu_;   // the Listes1 entries
    std::vector<QAction*> skin1_;      // the Skin entries, each with its folder as data
    QSystemTrayIcon* trayIcon_ = nullptr;   // exists exactly while eikoll is checked
    const PlaylistStore* store_ = nullptr;  // the Tracks entries' source (the player's)
    std::function<int()> shownTrackNumber_; // the player's shown track number
    std::function<bool()> isPlaying_;       // the player's answer: a track plays
    std::vector<std::pair<QAction*, QString>> englishTexts_;   // each entry's English text
    bool restoring_ = false;     // Restore is leaving the minimised state itself
    bool unloading_ = false;     // Unload's own close
    bool toldNoTray_ = false;    // the no-notification-area message has been shown
};
