// The player's keys in the main and playlist windows, shown in the menus; the sort by
// file name with the current entry following it; the skin in use checked on a first
// start. The real windows under the offscreen platform.

#include "Form1Fixture.h"

#include "common/Globals.h"
#include "core/VolumeLevels.h"
#include "playlist/Form2.h"
#include "playlist/Module2.h"
#include "playlist/PlaylistStore.h"
#include "shell/Form5.h"
#include "skin/SkinButton.h"
#include "skin/SkinLabel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QTest>

namespace {
// Answers every file dialog with "cancel", keeping what was asked.
struct CancelDialogs {
    QList<FileDialogRequest> asked;
    CancelDialogs() {
        SetFileDialogResponder([this](const FileDialogRequest& r) {
            asked << r;
            return QString();
        });
    }
    ~CancelDialogs() { SetFileDialogResponder({}); }
};
}  // namespace

class Form1KeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetGlobals(); }

    // Each key in the main window does what its button or bar does.
    void mainWindowKeys() {
        TestPlayer p;
        const QString one = p.copyMedia("tone-60s.mp3", "one.mp3"), two = p.copyMedia("tone-60s.mp3", "two.mp3"),
                      three = p.copyMedia("tone-60s.mp3", "three.mp3");
        p.writeDefaultList({one, two, three});
        Form1& f = p.start();
        QCOMPARE(g::CurrentTrack, int16_t(0));

        QTest::keyClick(&f, Qt::Key_X);
        QVERIFY(TestPlayer::waitForMode("playing"));
        QTest::keyClick(&f, Qt::Key_C);
        QVERIFY(TestPlayer::waitForMode("paused"));
        QTest::keyClick(&f, Qt::Key_Space);
        QVERIFY(TestPlayer::waitForMode("playing"));
        QTest::keyClick(&f, Qt::Key_Space);
        QVERIFY(TestPlayer::waitForMode("paused"));

        // Right and Left: 5 s forward and back (from a pause the track plays on).
        const int before = TestPlayer::position();
        QTest::keyClick(&f, Qt::Key_Right);
        QVERIFY(TestPlayer::waitForMode("playing"));
        const int ahead = TestPlayer::position();
        QVERIFY2(ahead >= before + 4900 && ahead < before + 7000, qPrintable(QString("%1 -> %2").arg(before).arg(ahead)));
        QTest::keyClick(&f, Qt::Key_Left);
        const int back = TestPlayer::position();
        QVERIFY2(back >= ahead - 5100 && back < ahead - 3000, qPrintable(QString("%1 -> %2").arg(ahead).arg(back)));
        QTest::keyClick(&f, Qt::Key_Left);
        QTest::keyClick(&f, Qt::Key_Left);
        QVERIFY(TestPlayer::position() < 2000);   // kept at the start, not before it

        QTest::keyClick(&f, Qt::Key_B);
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QVERIFY(TestPlayer::waitForMode("playing"));
        QTest::keyClick(&f, Qt::Key_B);
        QCOMPARE(g::CurrentTrack, int16_t(2));
        QTest::keyClick(&f, Qt::Key_Z);
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QTest::keyClick(&f, Qt::Key_V);
        QVERIFY(TestPlayer::waitForMode("ERROR"));   // stopped: the track is closed, as by the stop button

        // Up and Down: one bar of the wedge; M: mute and back.
        f.Label5_Click(10);
        QCOMPARE(p.player->GetVolume(), LevelForBarClick(10));
        QTest::keyClick(&f, Qt::Key_Up);
        QCOMPARE(p.player->GetVolume(), LevelForBarClick(9));
        QTest::keyClick(&f, Qt::Key_Down);
        QTest::keyClick(&f, Qt::Key_Down);
        QCOMPARE(p.player->GetVolume(), LevelForBarClick(11));
        QTest::keyClick(&f, Qt::Key_M);
        QCOMPARE(p.player->GetVolume(), 1u);
        QTest::keyClick(&f, Qt::Key_M);
        QCOMPARE(p.player->GetVolume(), LevelForBarClick(11));

        // Ctrl+O, Ctrl+L, Ctrl+S: the playlist window's add, open and save dialogs.
        CancelDialogs dialogs;
        QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.asked.size(), 3);
        QCOMPARE(dialogs.asked.at(0).kind, FileDialogRequest::Open);
        QVERIFY(dialogs.asked.at(0).flags & OFN_ALLOWMULTISELECT);   // add files
        QCOMPARE(dialogs.asked.at(1).kind, FileDialogRequest::Open);
        QVERIFY(!(dialogs.asked.at(1).flags & OFN_ALLOWMULTISELECT));   // one list
        QVERIFY(dialogs.asked.at(1).filter.contains("*.m3u8"));
        QCOMPARE(dialogs.asked.at(2).kind, FileDialogRequest::Save);
        QCOMPARE(p.player->store().count(), 3);   // all cancelled: nothing changed
        p.exit();
    }

    // Space is the player's key even while a skinned button holds the focus (which a
    // button would take as its own press).
    void spaceWithAButtonFocused() {
        TestPlayer p;
        const QString one = p.copyMedia("tone-60s.mp3", "one.mp3"), two = p.copyMedia("tone-60s.mp3", "two.mp3");
        p.writeDefaultList({one, two});
        Form1& f = p.start();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_X);
        QVERIFY(TestPlayer::waitForMode("playing"));
        const bool listShown = f.form5()->Show_List_Menu2->isChecked();
        QWidget* toggle = f.Buttons2(0);   // the playlist toggle, a button that takes the focus
        toggle->setFocus();
        QCOMPARE(QApplication::focusWidget(), toggle);
        QTest::keyClick(toggle, Qt::Key_Space);
        QVERIFY(TestPlayer::waitForMode("paused"));
        QCOMPARE(f.form5()->Show_List_Menu2->isChecked(), listShown);
        p.exit();
    }

    // The same keys in the playlist window, but Up and Down, which move the selection
    // there; the window's own Enter, Delete and F3 are as they were.
    void playlistWindowKeys() {
        TestPlayer p;
        const QString one = p.copyMedia("tone-60s.mp3", "one.mp3"), two = p.copyMedia("tone-60s.mp3", "two.mp3"),
                      three = p.copyMedia("tone-60s.mp3", "three.mp3");
        p.writeDefaultList({one, two, three});
        Form1& f = p.start();
        f.ensureChildWindows();
        Form2* list = f.form2();
        list->show();
        QListView* view = list->List1();
        view->setFocus();

        QTest::keyClick(view, Qt::Key_X);
        QVERIFY(TestPlayer::waitForMode("playing"));
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(TestPlayer::waitForMode("paused"));
        QTest::keyClick(view, Qt::Key_B);
        QCOMPARE(g::CurrentTrack, int16_t(1));

        f.Label5_Click(10);
        list->setSelectedIndex(0);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(list->selectedIndex(), 1);
        QCOMPARE(p.player->GetVolume(), LevelForBarClick(10));
        QTest::keyClick(view, Qt::Key_M);
        QCOMPARE(p.player->GetVolume(), 1u);
        QTest::keyClick(view, Qt::Key_M);

        // Other keys are still the list's own: its search by the start of a line.
        list->setSelectedIndex(0);
        QTest::keyClick(view, Qt::Key_3);
        QCOMPARE(list->selectedIndex(), 2);
        list->setSelectedIndex(0);
        QTest::keyClick(view, Qt::Key_V);
        QVERIFY(TestPlayer::waitForMode("ERROR"));
        QCOMPARE(list->selectedIndex(), 0);

        QTest::keyClick(view, Qt::Key_Return);   // plays the selected entry
        QVERIFY(TestPlayer::waitForMode("playing"));
        QCOMPARE(g::CurrentTrack, int16_t(0));
        list->setSelectedIndex(2);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(p.player->store().count(), 2);

        CancelDialogs dialogs;
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked.at(0).kind, FileDialogRequest::Save);
        p.exit();
    }

    // The menus show the keys beside the entries that do the same, tray included.
    void theMenusShowTheKeys() {
        TestPlayer p;
        Form1& f = p.start();
        Form5* m = f.form5();
        QCOMPARE(m->play11->shortcut(), QKeySequence(Qt::Key_X));
        QCOMPARE(m->diakoph->shortcut(), QKeySequence(Qt::Key_V));
        QCOMPARE(m->removefile->shortcut(), QKeySequence(Qt::Key_Delete));
        QVERIFY(m->as87_2()->actions().contains(m->play11));
        QVERIFY(m->as87_2()->actions().contains(m->diakoph));
        // The entries' texts are the design's.
        QCOMPARE(m->play11->text(), QString("&Continue..."));
        QCOMPARE(m->diakoph->text(), QString("&Stop"));
        p.exit();
    }

    // Sort by file name: the folder add's order, the current entry and its shown number
    // following it.
    void sortByFileNameFollowsTheCurrentEntry() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.wav", "Track10.wav"), b = p.copyMedia("tone-5s.wav", "track2.wav"),
                      c = p.copyMedia("tone-5s.wav", "alpha.wav");
        p.writeDefaultList({a, b, c});
        Form1& f = p.start();
        p.player->UpdateMP3(0, false);   // Track10 is the current entry, shown as 1
        QCOMPARE(f.Label10()->text(), QString("1"));
        f.form5()->Sort_By_FileName->trigger();
        QCOMPARE(p.player->store().paths(), QStringList({c, b, a}));
        QCOMPARE(g::CurrentTrack, int16_t(2));
        QCOMPARE(f.Label10()->text(), QString("3"));
        QCOMPARE(p.player->shownTrackNumber(), 3);
        // The next track after the last is none; the previous one is track2.
        QTest::keyClick(&f, Qt::Key_Z);
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QCOMPARE(p.player->store().path(g::CurrentTrack), b);
        p.exit();
    }

    // A first start (no skin stored) loads the default skin through its entry, so it is
    // checked, and is stored at exit. A stored skin that is gone still checks nothing
    // and keeps its stored name.
    void theSkinInUseIsCheckedOnAFirstStart() {
        {
            TestPlayer p;
            const QString slate = p.installSkin("slate");
            const QString def = p.installSkin("default");
            Form1& f = p.start();
            QCOMPARE(f.form5()->checkedSkinTag().value_or("none"), def);
            QCOMPARE(g::SkinName, def);
            QVERIFY(slate != def);
            p.exit();
            QCOMPARE(GetSetting("Skin Name"), def);
        }
        ResetGlobals();
        {
            TestPlayer p;
            p.installSkin("default");
            SaveSetting("Skin Name", p.env.appDir() + "/skin/gone");
            Form1& f = p.start();
            QVERIFY(!f.form5()->checkedSkinTag().has_value());
            p.exit();
            QCOMPARE(GetSetting("Skin Name"), p.env.appDir() + "/skin/gone");
        }
    }

private:
    static QString GetSetting(const QString& key);
    static void SaveSetting(const QString& key, const QString& value);
};

#include "platform/Settings.h"
QString Form1KeysTest::GetSetting(const QString& key) {
    return platform::GetSetting("Velmoran", "Tindrel", key, "<missing>");
}
void Form1KeysTest::SaveSetting(const QString& key, const QString& value) {
    platform::SaveSetting("Velmoran", "Tindrel", key, value);
}

QTEST_MAIN(Form1KeysTest)
#include "Form1KeysTest.moc"
