// The menu window: the three check-mark toggles and what they change, the tray icon
// kept exactly while its toggle is on, the skin menu built from the application
// folder, the saved-lists and tracks entries, restore and the taskbar stand-in.

#include "TestEnv.h"
#include "common/Globals.h"
#include "common/MessageBox.h"
#include "playlist/PlaylistStore.h"
#include "shell/Form5.h"
#include "shell/SkinFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

namespace {
// Drives the menu window through its actions and refresh calls, and watches the outcome in
// signals, captions and the g:: globals it shares with the rest of the program. init gives each
// test a new application folder and resets those globals before a Form5 is built, because
// construction already reads the language and creates the Lists folder. Menu contents follow the
// disk or the playlist when they are refreshed, so the tests change a folder, the store or a flag
// first, call the matching refresh, and then compare.
void MakeDir(const QString& path)
{
    QVERIFY(QDir().mkpath(path));
}
void Touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
// Hidden actions are skipped, so the result is what a user would see. Texts come back raw: an
// ampersand meant to be shown appears doubled, and mnemonic markers stay in.
QStringList Captions(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        if (a->isVisible()) texts << a->text();
    return texts;
}
}  // namespace

class MenuWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

private slots:
    void init()
    {
        env_ = std::make_unique<TestEnv>();
        // The globals outlive each test, so a value left by one would otherwise show up in the
        // next, for example as a checked toggle or a disabled entry.
        g::GreekInterface = false;
        g::ContinuePlaying = 0;
        g::ListShown = 0;
        g::DialogOpen = 0;
        g::SkinName.clear();
    }
    void cleanup() { env_.reset(); }

    void togglesFlipMarksStateAndSignal()
    {
        Form5 menus;
        QSignalSpy keep(&menus, &Form5::keepPlayingToggled);
        QSignalSpy list(&menus, &Form5::listShownToggled);

        menus.synexeia2->trigger();
        QVERIFY(menus.synexeia2->isChecked());
        // The two toggles store "on" differently: ContinuePlaying becomes 1, ListShown below
        // becomes -1. Both use 0 for off, so testing against 0 works for either, while comparing
        // with 1 works for the first only.
        QCOMPARE(g::ContinuePlaying, int16_t(1));
        menus.synexeia2->trigger();
        QVERIFY(!menus.synexeia2->isChecked());
        QCOMPARE(g::ContinuePlaying, int16_t(0));
        QCOMPARE(keep.count(), 2);
        // The signal carries the new state: true from the first trigger, false from the second.
        QCOMPARE(keep.at(0).at(0).toBool(), true);
        QCOMPARE(keep.at(1).at(0).toBool(), false);

        menus.Show_List_Menu2->trigger();
        QCOMPARE(g::ListShown, int16_t(-1));
        menus.Show_List_Menu2->trigger();
        QCOMPARE(g::ListShown, int16_t(0));
        QCOMPARE(list.count(), 2);

        QVERIFY(!menus.trayIconPresent());
        menus.eikoll->trigger();
        QVERIFY(menus.eikoll->isChecked());
        QVERIFY(menus.trayIconPresent());
        QCOMPARE(menus.trayIcon()->toolTip(), QString("Tindrel"));
        QCOMPARE(menus.trayIcon()->contextMenu(), menus.as87_2());
        // The icon's own notifications: a press restores, a double-click adds nothing.
        QSignalSpy restore(&menus, &Form5::restoreRequested);
        // The signals are emitted by hand, as no real tray is clicked here. A double-click arrives
        // after a press that has already restored the window, so the two together must give one
        // request.
        emit menus.trayIcon()->activated(QSystemTrayIcon::Trigger);
        emit menus.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(restore.count(), 1);
        menus.eikoll->trigger();
        QVERIFY(!menus.trayIconPresent());
    }

    void englishAndGreekTexts()
    {
        {
            Form5 menus;
            QCOMPARE(menus.eikoll->text(), QString("Icon to &System Tray"));
            QCOMPARE(menus.synexeia2->text(), QString("&Continue"));
            QCOMPARE(menus.Show_List_Menu2->text(), QString("Show List Menu"));
            QCOMPARE(menus.exit2_2->text(), QString("Exit"));
            QCOMPARE(menus.exitBRE->text(), QString("&Exit"));
            QCOMPARE(menus.as87_2()->defaultAction(), menus.epanafora);
        }
        g::GreekInterface = true;
        Form5 menus;
        // Switched back right after construction, yet the Greek texts below remain: captions are
        // set once, when the window is built.
        g::GreekInterface = false;
        QCOMPARE(menus.eikoll->text(), QString::fromUtf8("Εικονίδιο στο &System Tray"));
        QCOMPARE(menus.Plhr_Mp3->text(), QString::fromUtf8("&Πληροφορίες Τραγουδιών  (F3)"));
        QCOMPARE(menus.skin_menu()->menuAction()->text(), QString("Skin"));
    }

    // Each language entry says in its own language that the change waits for the next
    // start; the language of this run and the texts stay as they are.
    void languageEntriesSayTheChangeWaitsForTheNextStart()
    {
        // Both run languages are tried, to show that the message follows the entry that was chosen
        // and not the language of the run.
        for (const bool greekRun : {false, true}) {
            g::GreekInterface = greekRun;
            g::GreekAtNextStart = greekRun;
            Form5 menus;
            const QString exitText = menus.exitBRE->text();
            ScopedMessageResponder answers;
            QSignalSpy chosen(&menus, &Form5::languageChosen);
            menus.greek_language_menu->trigger();
            QCOMPARE(g::GreekAtNextStart, true);
            menus.english_language_menu->trigger();
            QCOMPARE(g::GreekAtNextStart, false);
            menus.english_language_menu->trigger();   // the language already chosen: said again
            // The repeated choice of English changes no setting but still sends its signal and
            // shows its message, hence three of each.
            QCOMPARE(chosen.count(), 3);
            QCOMPARE(answers.shown().size(), size_t(3));
            QCOMPARE(answers.shown()[0].text, QString::fromUtf8("Οι νέες ρυθμίσεις θα ισχύουν απο την επόμενη φόρα."));
            QCOMPARE(answers.shown()[1].text, QString("You must restart program."));
            QCOMPARE(answers.shown()[2].text, QString("You must restart program."));
            for (const MessageRequest& m : answers.shown()) {
                QCOMPARE(m.buttons, MessageButtons::Ok);
                QCOMPARE(m.caption, QString("Tindrel"));
            }
            QCOMPARE(g::GreekInterface, greekRun);
            QCOMPARE(menus.exitBRE->text(), exitText);
        }
        g::GreekInterface = false;
    }

    void windowIsHiddenOffScreenAndMakesLists()
    {
        // Checked before the window exists, so that the folder found afterwards can only come from
        // the constructor.
        QVERIFY(!QDir(env_->appDir() + "/Lists").exists());
        Form5 menus;
        QVERIFY(QDir(env_->appDir() + "/Lists").exists());
        QVERIFY(!menus.isVisible());
        QCOMPARE(menus.pos(), QPoint(-200, -200));
        QCOMPARE(menus.windowTitle(), QString("Menus"));

        // An existing folder in another letter case is used as it is.
        TestEnv other;
        // Must exist before the second window is built. The constructor has to find it ignoring
        // letter case; on a file system that tells case apart, a plain check for "Lists" would
        // miss it and make a second folder.
        MakeDir(other.appDir() + "/LISTS");
        Form5 second;
        QVERIFY(!QDir(other.appDir() + "/Lists").exists());
    }

    void skinMenuListsPlainFolders()
    {
        const QString skin = env_->appDir() + "/skin";
        for (const char* name : {"green", "blue", "default", ".hidden"}) MakeDir(skin + "/" + name);
        Touch(skin + "/readme.txt");
        // Sorted by name, without the file and without the folder whose name starts with a dot. A
        // missing folder, next, gives an empty list and no failure.
        QCOMPARE(SkinFolderNames(skin), QStringList({"blue", "default", "green"}));
        QCOMPARE(SkinFolderNames(env_->appDir() + "/none"), QStringList());

        Form5 menus;
        // Before GetSkin reads the folders, the menu holds a single placeholder with an empty tag.
        QCOMPARE(menus.skinCount(), 1);
        QCOMPARE(menus.skin1(0)->text(), QString("Skin1"));
        QCOMPARE(menus.skinTag(0), QString());

        // The stored name is a whole path and may be in lower case throughout, so the comparison
        // has to ignore case over the full path, not just in the last part.
        g::SkinName = (skin + "/DEFAULT").toLower();
        menus.GetSkin();
        QCOMPARE(menus.skinCount(), 3);
        QCOMPARE(Captions(menus.skin_menu()), QStringList({"blue", "default", "green"}));
        QCOMPARE(menus.skinTag(0), skin + "/blue");
        // Tags keep the folder's spelling from the disk and follow the sorted order: blue is 0,
        // default 1, green 2.
        QCOMPARE(menus.skinTag(2), skin + "/green");
        QVERIFY(menus.skin1(1)->isChecked());   // letter case ignored
        QVERIFY(!menus.skin1(0)->isChecked() && !menus.skin1(2)->isChecked());
        QCOMPARE(menus.findSkinEntry(skin + "/GREEN"), 2);
        QCOMPARE(menus.findSkinEntry(skin + "/gone"), -1);
        // The folder a start reads ahead, chosen before this menu exists: the one the
        // menu finds for the stored name, else the default skin.
        const QList<SkinEntry> entries = SkinMenuEntries(skin, QString());
        // The result is the path as the disk spells it, not the lower-case stored name that was
        // searched for. A stored name that is gone or empty gives the default folder instead.
        QCOMPARE(StartSkinFolder(entries, (skin + "/GREEN").toLower(), skin + "/default"), skin + "/green");
        QCOMPARE(StartSkinFolder(entries, skin + "/gone", skin + "/default"), skin + "/default");
        QCOMPARE(StartSkinFolder(entries, QString(), skin + "/default"), skin + "/default");

        QSignalSpy chosen(&menus, &Form5::skinChosen);
        // One click does three things: it sends the tag, stores it in g::SkinName and moves the
        // check mark, so that entry 1 loses its mark.
        menus.skin1(2)->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), skin + "/green");
        QCOMPARE(g::SkinName, skin + "/green");
        QCOMPARE(menus.checkedSkinTag().value_or("none"), skin + "/green");
        QVERIFY(!menus.skin1(1)->isChecked());

        // Rebuilt on opening: the checked entry survives, a deleted folder goes, and
        // the current skin deleted leaves nothing checked.
        QVERIFY(QDir(skin + "/blue").removeRecursively());
        menus.refreshOptionsMenu();
        QCOMPARE(Captions(menus.skin_menu()), QStringList({"default", "green"}));
        // With blue gone, green has moved from position 2 to 1 and the mark went with it. The mark
        // is tied to the folder's path, not to the index.
        QVERIFY(menus.skin1(1)->isChecked());
        QVERIFY(QDir(skin + "/green").removeRecursively());
        menus.refreshOptionsMenu();
        QCOMPARE(menus.skinCount(), 1);
        // An empty optional is different from an empty tag: nothing is checked at all, and the
        // remaining default skin is not marked in place of the deleted one.
        QVERIFY(!menus.checkedSkinTag().has_value());
    }

    void skinMenuListsTheUsersSkinsWithTheShippedOnes()
    {
        // The user's own skins ($XDG_DATA_HOME/tindrel/skin) and the shipped ones, in
        // one sorted menu; a user skin named like a shipped one (any letter case)
        // replaces it, a file or a hidden folder there is no skin.
        const QString shipped = env_->appDir() + "/skin";
        const QString own = env_->dataDir() + "/tindrel/skin";
        for (const char* name : {"default", "slate", "Zebra"}) MakeDir(shipped + "/" + name);
        for (const char* name : {"SLATE", "amber", "mine", ".cache"}) MakeDir(own + "/" + name);
        Touch(own + "/notes.txt");

        Form5 menus;
        g::SkinName = (own + "/mine").toLower();
        menus.GetSkin();
        // Three shipped and three visible own folders make five entries, because SLATE and slate
        // count as one name. The sort tells letter case apart, so capitals come first: S, Z, then
        // a, d, m.
        QCOMPARE(Captions(menus.skin_menu()), QStringList({"SLATE", "Zebra", "amber", "default", "mine"}));
        QCOMPARE(menus.skinTag(0), own + "/SLATE");
        QCOMPARE(menus.skinTag(1), shipped + "/Zebra");
        QCOMPARE(menus.skinTag(2), own + "/amber");
        QCOMPARE(menus.skinTag(3), shipped + "/default");
        QVERIFY(menus.skin1(4)->isChecked());

        QSignalSpy chosen(&menus, &Form5::skinChosen);
        menus.skin1(2)->trigger();
        QCOMPARE(chosen.at(0).at(0).toString(), own + "/amber");

        // No folder of the user's own: the shipped skins alone.
        QVERIFY(QDir(own).removeRecursively());
        menus.refreshOptionsMenu();
        // The shipped slate returns as soon as the user's SLATE is gone: it was only covered while
        // the menu was built, and its folder was never changed.
        QCOMPARE(Captions(menus.skin_menu()), QStringList({"Zebra", "default", "slate"}));
    }

    void skinMenuWithoutFoldersKeepsEntryZero()
    {
        Form5 menus;
        menus.GetSkin();
        QCOMPARE(menus.skinCount(), 1);
        QCOMPARE(menus.skin1(0)->text(), QString("Skin1"));
        QSignalSpy chosen(&menus, &Form5::skinChosen);
        // Called directly, since the placeholder must also be usable. The signal is still sent,
        // with an empty string.
        menus.skin1_Click(0);   // an empty tag: the owner loads the default folder
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QString());
    }

    void savedListsEntries()
    {
        Form5 menus;
        menus.refreshOptionsMenu();
        // With no saved lists a line of dashes stands in, so the submenu is never empty.
        QCOMPARE(Captions(menus.Listes1()), QStringList({"- - - - -"}));
        const QString lists = env_->appDir() + "/Lists";
        for (const char* name : {"rock.list", "a&b.list", "Jazz.LIST", ".night.list", "notes.txt"})
            Touch(lists + "/" + name);
        menus.refreshOptionsMenu();
        menus.refreshOptionsMenu();   // no duplicates
        // The four are counted after two refreshes. The extension is matched in any letter case,
        // so Jazz.LIST is in and notes.txt is out; a leading dot does not hide a list, unlike a
        // skin folder.
        QCOMPARE(menus.ListMenuCount(), 4);
        // This order ignores letter case, with "a" before "Jazz"; the skin menu's sort would put
        // the capital first.
        QCOMPARE(Captions(menus.Listes1()), QStringList({".night.list", "a&&b.list", "Jazz.LIST", "rock.list"}));
        QSignalSpy chosen(&menus, &Form5::savedListChosen);
        menus.ListMenu(1)->trigger();
        // The signal carries the file name with its single ampersand, not the caption where it is
        // doubled; the caption would not name an existing file.
        QCOMPARE(chosen.at(0).at(0).toString(), QString("a&b.list"));
    }

    void trayMenuShowsThePlaylist()
    {
        PlaylistStore store;
        Form5 menus;
        menus.setPlaylistStore(&store);
        menus.refreshTrayMenu();
        // An empty playlist still leaves one entry, with no text.
        QCOMPARE(menus.wwCount(), 1);
        QCOMPARE(menus.ww(0)->text(), QString());

        store.append("/m/a.mp3", "Band - A&B");
        store.append("/m/b.mp3", "Band - B");
        store.append("/m/c.mp3", "Band - C");
        menus.refreshTrayMenu();
        menus.refreshTrayMenu();
        QCOMPARE(menus.wwCount(), 3);
        // The number is the index plus one, and the ampersand is doubled because a menu would take
        // a single one as a mnemonic marker.
        QCOMPARE(menus.ww(0)->text(), QString("1. Band - A&&B"));
        QCOMPARE(menus.ww(2)->text(), QString("3. Band - C"));
        // Nothing plays: no mark, Continue on, Stop off.
        for (int i = 0; i < 3; ++i) QVERIFY(!menus.ww(i)->isChecked());
        QVERIFY(menus.play11->isEnabled());
        QVERIFY(!menus.diakoph->isEnabled());

        QSignalSpy track(&menus, &Form5::trackChosen);
        menus.ww(2)->trigger();
        // The signal gives the index from zero: the entry captioned "3." sends 2.
        QCOMPARE(track.at(0).at(0).toInt(), 2);

        g::DialogOpen = 1;
        // The flag is read during the refresh, so changing g::DialogOpen alone does not alter the
        // entry.
        menus.refreshTrayMenu();
        QVERIFY(!menus.sxetika->isEnabled());
        g::DialogOpen = 0;
        menus.refreshTrayMenu();
        QVERIFY(menus.sxetika->isEnabled());
    }

    void restoreAndTaskbarStandIn()
    {
        Form5 menus;
        QSignalSpy restore(&menus, &Form5::restoreRequested);
        QSignalSpy taskbar(&menus, &Form5::taskbarRestoreRequested);

        menus.showAsTaskbarStandIn();
        QVERIFY(menus.isVisible());
        // Visible and minimized at once: the window has to count as shown to get a taskbar button,
        // while its contents stay out of sight.
        QVERIFY(menus.isMinimized());

        g::DialogOpen = 1;   // a dialog is open: the tray cannot restore
        menus.trayLeftPressed();
        QCOMPARE(restore.count(), 0);
        QVERIFY(menus.isVisible());

        g::DialogOpen = 0;
        menus.trayLeftPressed();
        QCOMPARE(restore.count(), 1);
        QVERIFY(!menus.isVisible());
        QCOMPARE(taskbar.count(), 0);

        // The user restores the stand-in from its taskbar button.
        menus.showAsTaskbarStandIn();
        // Leaving the minimized state is what a click on the taskbar button causes. The window
        // answers by hiding itself again and sending its signal once.
        menus.setWindowState(Qt::WindowNoState);
        QCOMPARE(taskbar.count(), 1);
        QVERIFY(!menus.isVisible());
    }

    void closingAsksForExitAndUnloadRemovesTheIcon()
    {
        Form5 menus;
        QSignalSpy exit(&menus, &Form5::exitRequested);
        menus.eikoll->setChecked(true);
        menus.showAsTaskbarStandIn();
        // close() returns false because the window refuses the close event and sends exitRequested
        // instead. The exit entry then sends the same signal, which makes two.
        QVERIFY(!menus.close());   // the desktop's close: the owner decides
        QCOMPARE(exit.count(), 1);
        menus.exitBRE->trigger();
        QCOMPARE(exit.count(), 2);

        menus.eikoll->setChecked(false);
        // Set through setChecked, not trigger: the icon follows the check state itself, however it
        // was changed.
        menus.eikoll->setChecked(true);
        QVERIFY(menus.trayIconPresent());
        // The final shutdown step: it removes the icon and hides the window without asking for
        // exit again, so the count stays at two.
        menus.Unload();
        QVERIFY(!menus.trayIconPresent());
        QVERIFY(!menus.isVisible());
        QCOMPARE(exit.count(), 2);
    }
};

QTEST_MAIN(MenuWindowTest)
#include "MenuWindowTest.moc"
