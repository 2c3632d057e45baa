// The real main window under the offscreen platform: start-up, the command line and
// the hand-off, playback control, the time, position and volume instruments, the
// caption bar, and what exit stores for the next start.

#include "Form1Fixture.h"

#include "common/DataFile.h"
#include "common/Globals.h"
#include "common/MessageBox.h"
#include "core/HandOff.h"
#include "core/VolumeLevels.h"
#include "media/ModuleMCI.h"
#include "platform/Settings.h"
#include "platform/WaveOut.h"
#include "playlist/Form2.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"
#include "shell/Form5.h"
#include "shell/ShellDialogs.h"
#include "skin/SkinButton.h"
#include "skin/SkinCaption.h"
#include "skin/SkinColor.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"
#include "video/Form6.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QLabel>

namespace {
const QString kAlias = QString::fromLatin1(kTrackAlias);

QString Setting(const QString& key) { return platform::GetSetting("Velmoran", "Tindrel", key, "<missing>"); }

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetGlobals(); }

    void firstStartDefaults() {
        TestPlayer p;
        Form1& f = p.start();
        QVERIFY(f.isEnabled());
        QCOMPARE(f.size(), QSize(300, 150));
        QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(f.windowFlags() & Qt::Tool);
        QCOMPARE(f.pos(), QPoint(16, 16));   // 240 twips
        QCOMPARE(g::GreekInterface, false);
        QCOMPARE(f.Label7()->text(), QString("Options"));
        QCOMPARE(f.Buttons1(2)->toolTip(), QString("Pause"));
        QCOMPARE(f.BackProgress()->toolTip(), QString("Progress Bar"));
        QCOMPARE(f.Label9()->text(), QString("Tindrel"));
        QCOMPARE(f.Label3()->text(), QString("00:00"));
        QCOMPARE(p.player->ShowRemaining(), int16_t(0));
        QCOMPARE(g::ContinuePlaying, int16_t(0));
        QCOMPARE(g::ListShown, int16_t(0));
        QVERIFY(!f.form5()->eikoll->isChecked());
        QVERIFY(!f.form5()->trayIconPresent());
        QVERIFY(!f.form2()->isVisible());
        QCOMPARE(p.player->store().count(), 0);
        QCOMPARE(g::CommandFilePath, p.env.appDir() + "/command.dat");
        QCOMPARE(g::LastFileDir, p.env.appDir());
        QCOMPARE(g::LastListDir, p.env.appDir() + "/Lists");
        QVERIFY(QFileInfo::exists(p.env.appDir() + "/Data.dat"));
        // The layout of the instruments.
        QCOMPARE(f.BackProgress()->width(), 266);
        QCOMPARE(p.player->BarRange(), int16_t(235));
        QCOMPARE(f.Label5Count(), 20);
        QCOMPARE(f.Label5(19)->geometry(), QRect(280 - 57, 114 + 19, 2, 1));
        QCOMPARE(f.Image1()->geometry(), QRect(195, 112, 28, 28));
        QCOMPARE(p.player->Timer4()->interval(), 500);
        QVERIFY(p.player->Timer4()->isActive());
        QCOMPARE(p.player->Timer2()->interval(), 1000);
        QVERIFY(p.player->Timer2()->isActive());
        QCOMPARE(p.player->Timer3()->interval(), 750);
        QVERIFY(!p.player->Timer1()->isActive());
    }

    void greekInterfaceTexts() {
        TestPlayer p;
        platform::SaveSetting("Velmoran", "Tindrel", "LANGUAGE", "True");
        Form1& f = p.start();
        QCOMPARE(f.Label7()->text(), QString("Επιλογές"));
        QCOMPARE(f.Buttons1(0)->toolTip(), QString("Προηγούμενο"));
        QCOMPARE(f.Buttons2(0)->toolTip(), QString("Δείξε/Κρύψε Λίστα Τραγουδιών"));
    }

    // Under the Greek interface in a locale that is not Greek, a Greek ID3v1 tag
    // (Windows-1253 bytes) reads as Greek: in the title and in the saved default list.
    void greekTagsReadAsGreekUnderTheGreekInterfaceInAnyLocale() {
        const QByteArray lcAll = qgetenv("LC_ALL"), lcCtype = qgetenv("LC_CTYPE"), lang = qgetenv("LANG");
        qunsetenv("LC_ALL");
        qunsetenv("LC_CTYPE");
        qputenv("LANG", "C.UTF-8");
        const auto restore = qScopeGuard([&] {
            for (const auto& [name, value] : {std::pair{"LC_ALL", lcAll}, {"LC_CTYPE", lcCtype}, {"LANG", lang}}) {
                if (value.isEmpty()) qunsetenv(name);
                else qputenv(name, value);
            }
        });
        TestPlayer p;
        const QString song = p.copyMedia("tone-5s.wav", "song.wav");
        {
            QFile f(song);
            QVERIFY(f.open(QIODevice::Append));
            const QByteArray title("\xD3\xF9\xEA\xF1\xDC\xF4\xE7\xF2"), artist("\xC1\xF1\xE9\xF3\xF4\xDD\xE1\xF2");
            f.write("TAG" + title.leftJustified(30, ' ') + artist.leftJustified(30, ' ') + QByteArray(30, ' ') +
                    "2001" + QByteArray(30, ' ') + char(12));
        }
        p.writeDefaultList({song});
        platform::SaveSetting("Velmoran", "Tindrel", "LANGUAGE", "True");
        Form1& f = p.start();
        QCOMPARE(p.player->store().title(0), QString::fromUtf8("Αριστέας - Σωκράτης"));
        QVERIFY2(f.Label1()->text().startsWith(QString::fromUtf8("Αριστέας - Σωκράτης")), qPrintable(f.Label1()->text()));
        p.exit();
        QFile list(p.env.appDir() + "/Default.list");
        QVERIFY(list.open(QIODevice::ReadOnly));
        QVERIFY(list.readAll().contains(QString::fromUtf8("#EXTINF:Αριστέας - Σωκράτης").toUtf8()));
    }

    void openCommandLine_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("plain path plays") << "plain" << 1 << true << false;
        QTest::newRow("quoted path plays") << "quoted" << 1 << true << false;
        QTest::newRow("missing absolute path loads the default list") << "missing" << 2 << false << false;
        QTest::newRow("switch starts hidden") << "--hidden" << 2 << false << true;
        QTest::newRow("two paths are one missing path") << "two" << 2 << false << false;
        QTest::newRow("nothing loads the default list") << "" << 2 << false << false;
    }
    void openCommandLine() {
        QFETCH(QString, kind);
        QFETCH(int, entries);
        QFETCH(bool, playing);
        QFETCH(bool, hidden);
        TestPlayer p;
        const QString song = p.copyMedia("tagged.mp3", "my song.mp3");
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a, b});
        QString cl = kind;
        if (kind == "plain") cl = song;
        if (kind == "quoted") cl = "\"" + song + "\"";
        if (kind == "missing") cl = p.env.appDir() + "/gone.mp3";
        if (kind == "two") cl = a + " " + b;
        Form1& f = p.start(cl);
        QCOMPARE(p.player->startsHidden(), hidden);
        QCOMPARE(f.isVisible(), !hidden);
        QCOMPARE(p.player->store().count(), entries);
        if (entries == 1) {
            QCOMPARE(p.player->store().path(0), song);
            QVERIFY(p.player->store().line(0).startsWith("1. "));
            // The song begins with an ID3v2 tag: the details are its first frame's.
            QCOMPARE(f.Label4()->text(), QString("128Kbit  44Khz  jstereo"));
        } else {
            QCOMPARE(p.player->store().path(0), a);
        }
        QCOMPARE(g::CurrentTrack, int16_t(0));
        QCOMPARE(f.Label10()->text(), QString("1"));
        QVERIFY(f.Label1()->text().contains("  [00:0"));
        QCOMPARE(TestPlayer::waitForMode("playing", 1500), playing);
        if (!playing) QCOMPARE(TestPlayer::mode(), QString("stopped"));   // loaded, not playing
        if (hidden) QVERIFY(f.form5()->isVisible());   // the taskbar stand-in
    }

    // A hidden start shows nothing but the tray icon (with the tray option) or the
    // minimised taskbar stand-in; the playlist window shown at the last exit waits for
    // the main window and comes back with it, docked under it.
    void hiddenStartKeepsThePlaylistForTheRestore_data() {
        QTest::addColumn<bool>("tray");
        QTest::newRow("tray option on") << true;
        QTest::newRow("tray option off") << false;
    }
    void hiddenStartKeepsThePlaylistForTheRestore() {
        QFETCH(bool, tray);
        ScopedMessageResponder answers;   // the word about a missing notification area
        TestPlayer p;
        DataRecords records;
        records.trayIcon = tray ? 1 : 0;
        records.listShown = -1;
        QVERIFY(WriteDataFile(records, p.env.appDir() + "/Data.dat"));
        Form1& f = p.start("--hidden");
        QVERIFY(p.player->startsHidden());
        QCoreApplication::processEvents();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.form5()->trayIconPresent(), tray);
        // The stand-in without the tray option, and with it on a desktop that has no
        // notification area (the offscreen one has none).
        QCOMPARE(f.form5()->isVisible(), !tray || !QSystemTrayIcon::isSystemTrayAvailable());
        QVERIFY(f.form2() == nullptr || !f.form2()->isVisible());
        QCOMPARE(g::ListShown, int16_t(-1));
        QVERIFY(f.form5()->Show_List_Menu2->isChecked());
        if (tray) {
            f.form5()->trayLeftPressed();
        } else {
            f.form5()->setWindowState(Qt::WindowNoState);   // its taskbar button
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(f.isVisible());
        QVERIFY(f.form2() && f.form2()->isVisible());
        QCOMPARE(f.form2()->pos(), f.pos() + QPoint(0, 150));
        QVERIFY(!f.form5()->isVisible());
    }

    void handOffByPollAndByWatcher() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3");
        const QString b = p.copyMedia("tone-5s.wav", "b b.wav");
        p.start();
        QCOMPARE(p.player->store().count(), 0);
        // The poll.
        QVERIFY(WriteHandOff(g::CommandFilePath, a));
        p.player->Timer4_Timer();
        QCOMPARE(p.player->store().count(), 1);
        QCOMPARE(p.player->store().path(0), a);
        QVERIFY(!QFile::exists(g::CommandFilePath));
        QVERIFY(TestPlayer::waitForMode("playing"));
        // The folder watcher acts without waiting for the poll.
        p.player->Timer4()->stop();
        QVERIFY(WriteHandOff(g::CommandFilePath, "\"" + b + "\""));
        QTRY_COMPARE_WITH_TIMEOUT(p.player->store().path(0), b, 2000);
        QVERIFY(!QFile::exists(g::CommandFilePath));
        // An empty line: the running copy's own (empty) command line, the default list.
        p.writeDefaultList({a, b});
        QVERIFY(WriteHandOff(g::CommandFilePath, ""));
        p.player->Timer4_Timer();
        QCOMPARE(p.player->store().count(), 2);
        QCOMPARE(TestPlayer::waitForMode("stopped"), true);
    }

    void updateMP3SkipsMissingFilesForwards() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), c = p.copyMedia("tone-5s.wav", "c.wav");
        const QString gone = p.env.appDir() + "/gone.mp3";
        p.writeDefaultList({a, gone, c, gone});
        Form1& f = p.start();
        p.player->UpdateMP3(0, true);
        QVERIFY(TestPlayer::waitForMode("playing"));
        p.player->UpdateMP3(1, true);   // the missing second entry: the third loads
        QCOMPARE(g::CurrentTrack, int16_t(2));
        QCOMPARE(f.Label10()->text(), QString("3"));
        QVERIFY(TestPlayer::waitForMode("playing"));
        p.player->UpdateMP3(3, true);   // the missing last entry: the third stays loaded and playing
        QCOMPARE(g::CurrentTrack, int16_t(2));
        QCOMPARE(TestPlayer::mode(), QString("playing"));
        QVERIFY(f.Label1()->text().startsWith("c  ["));
    }

    void previousAndNextStopAtTheEnds() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a, b});
        Form1& f = p.start();
        const auto press = [&f](const char* code) {
            f.TempPic()->tag = code;
            f.TempPic_Click();
        };
        press("0");   // previous at the first entry: nothing
        QCOMPARE(g::CurrentTrack, int16_t(0));
        QCOMPARE(TestPlayer::mode(), QString("stopped"));
        press("4");   // next
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QVERIFY(TestPlayer::waitForMode("playing"));
        press("4");   // next at the last entry: nothing, no wrap
        QCOMPARE(g::CurrentTrack, int16_t(1));
        press("0");
        QCOMPARE(g::CurrentTrack, int16_t(0));
        press("2");
        QVERIFY(TestPlayer::waitForMode("paused"));
        press("1");
        QVERIFY(TestPlayer::waitForMode("playing"));
        press("5");   // eject: nothing
        QCOMPARE(TestPlayer::mode(), QString("playing"));
    }

    void playAfterStopLoadsTheCurrentTrackAgain() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a, b});
        Form1& f = p.start();
        p.player->UpdateMP3(1, true);
        QVERIFY(TestPlayer::waitForMode("playing"));
        f.TempPic()->tag = "3";
        f.TempPic_Click();
        QCOMPARE(TestPlayer::mode(), QString("ERROR"));   // stop closes the track
        QCOMPARE(f.Label3()->text(), QString("00:00"));
        f.TempPic()->tag = "1";
        f.TempPic_Click();
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QVERIFY(TestPlayer::waitForMode("playing"));
    }

    void keepPlayingAdvancesAndWraps() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a, b});
        Form1& f = p.start();
        f.form5()->synexeia2->trigger();
        QCOMPARE(g::ContinuePlaying, int16_t(1));
        p.player->Timer2()->stop();
        for (const int16_t entry : {int16_t(0), int16_t(1)}) {
            p.player->UpdateMP3(entry, true);
            QVERIFY(TestPlayer::waitForMode("playing"));
            QString from = QString::number(p.player->TrackLengthMs() - 150), to;
            MCI_Play(kAlias, from, to);   // close to the end
            QTRY_VERIFY_WITH_TIMEOUT(TestPlayer::mode() == "stopped", 3000);
            p.player->Timer2_Timer();
            QCOMPARE(g::CurrentTrack, int16_t(entry == 0 ? 1 : 0));   // after the last, the first
            QVERIFY(TestPlayer::waitForMode("playing"));
        }
        // Without the option the end of a track stays where it is.
        f.form5()->synexeia2->trigger();
        QCOMPARE(g::ContinuePlaying, int16_t(0));
        QString from = QString::number(p.player->TrackLengthMs() - 150), to;
        MCI_Play(kAlias, from, to);
        QTRY_VERIFY_WITH_TIMEOUT(TestPlayer::mode() == "stopped", 3000);
        p.player->Timer2_Timer();
        QCOMPARE(g::CurrentTrack, int16_t(0));
        QCOMPARE(TestPlayer::mode(), QString("stopped"));
    }

    void keepPlayingAdvancesAtTheEndOfATrackNotAtTheNextTick() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a, b});
        Form1& f = p.start();
        f.form5()->synexeia2->trigger();
        p.player->Timer2()->start(60000);   // no tick comes while the test runs
        p.player->UpdateMP3(0, true);
        QVERIFY(TestPlayer::waitForMode("playing"));
        QString from = QString::number(p.player->TrackLengthMs() - 150), to;
        MCI_Play(kAlias, from, to);
        QTRY_COMPARE_WITH_TIMEOUT(g::CurrentTrack, int16_t(1), 3000);
        QVERIFY(TestPlayer::waitForMode("playing"));
        QCOMPARE(f.Label10()->text(), QString("2"));
        // While the tick is stopped (the thumb held) the end waits for it.
        p.player->setTimer2Interval(0);
        from = QString::number(p.player->TrackLengthMs() - 150);
        MCI_Play(kAlias, from, to);
        QTRY_VERIFY_WITH_TIMEOUT(TestPlayer::mode() == "stopped", 3000);
        QTest::qWait(200);
        QCOMPARE(g::CurrentTrack, int16_t(1));
    }

    void aVideoTrackShowsItsWindowAndNeverAdvances() {
        TestPlayer p;
        const QString v = p.copyMedia("video-5s.mp4", "clip.mp4"), a = p.copyMedia("tone-5s.mp3", "a.mp3");
        p.writeDefaultList({v, a});
        Form1& f = p.start();
        QCOMPARE(p.player->videoMark(), QString("video"));
        QVERIFY(f.form6()->isVisible());
        QCOMPARE(f.form6()->size(), QSize(336, 271));   // 320 x 240 and its margins
        QVERIFY(f.form6()->captionText().startsWith("Video - clip  [00:0"));
        f.form5()->synexeia2->trigger();
        p.player->Timer2()->stop();
        f.TempPic()->tag = "1";
        f.TempPic_Click();
        QVERIFY(TestPlayer::waitForMode("playing"));
        QString from = QString::number(p.player->TrackLengthMs() - 150), to;
        MCI_Play(kAlias, from, to);
        QTRY_VERIFY_WITH_TIMEOUT(TestPlayer::mode() == "stopped", 3000);
        p.player->Timer2_Timer();
        QCOMPARE(g::CurrentTrack, int16_t(0));   // a video stays at its end
        // The video window's stop zone is the stop button.
        f.form6()->captionPressed(f.form6()->width() - 5);
        QVERIFY(!f.form6()->isVisible());
        QCOMPARE(TestPlayer::mode(), QString("ERROR"));
        // An audio track hides the window and clears the mark.
        p.player->UpdateMP3(1, false);
        QCOMPARE(p.player->videoMark(), QString());
        QVERIFY(!f.form6()->isVisible());
    }

    void titleScrollsOnlyWhenTooWide() {
        TestPlayer p;
        const QString shortName = p.copyMedia("tone-5s.wav", "ab.wav");
        const QString longName = p.copyMedia("tone-5s.mp3", "a rather long title that cannot fit the label.mp3");
        p.writeDefaultList({shortName, longName});
        Form1& f = p.start();
        QVERIFY(!p.player->Timer1()->isActive());
        QCOMPARE(f.Label1()->tag, QString());
        p.player->UpdateMP3(1, false);
        QVERIFY(p.player->Timer1()->isActive());
        const QString full = f.Label1()->tag;
        QVERIFY(full.startsWith("a rather long title"));
        p.player->Timer1()->stop();
        p.player->Timer1_Timer();
        QCOMPARE(f.Label1()->text(), QString("a"));
        p.player->Timer1_Timer();
        QCOMPARE(f.Label1()->text(), QString("a "));
        for (int i = 0; i < 20; ++i) p.player->Timer1_Timer();
        QCOMPARE(f.Label1()->text(), full.mid(2, 20));
        p.player->UpdateMP3(0, false);   // a title that fits stops the scrolling
        QVERIFY(!p.player->Timer1()->isActive());
        QCOMPARE(f.Label1()->tag, QString());
        QVERIFY(f.Label1()->text().startsWith("ab  ["));
    }

    void blinkOnlyWhilePausedOrStopped() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3");
        Form1& f = p.start(a);
        // Only the calls below tick: the time last written stays what they make it.
        p.player->Timer2()->stop();
        p.player->Timer3()->stop();
        QVERIFY(TestPlayer::waitForMode("playing"));
        f.TempPic()->tag = "2";
        f.TempPic_Click();
        QVERIFY(TestPlayer::waitForMode("paused"));
        // Paused at 00:00 (the start-up's time): it never blinks.
        QCOMPARE(p.player->TimeText(), QString("00:00"));
        p.player->Timer3_Timer();
        QVERIFY(f.Label3()->isVisible());
        p.player->Timer3_Timer();
        QVERIFY(f.Label3()->isVisible());
        // Playing again, with the remaining time shown (not 00:00): it stays visible.
        f.TempPic()->tag = "1";
        f.TempPic_Click();
        QVERIFY(TestPlayer::waitForMode("playing"));
        f.Label3_Click();
        QVERIFY(p.player->TimeText() != "00:00");
        p.player->Timer3_Timer();
        QVERIFY(f.Label3()->isVisible());
        // Paused away from 00:00: it blinks.
        f.TempPic()->tag = "2";
        f.TempPic_Click();
        QVERIFY(TestPlayer::waitForMode("paused"));
        p.player->Timer3_Timer();
        QVERIFY(!f.Label3()->isVisible());
        p.player->Timer3_Timer();
        QVERIFY(f.Label3()->isVisible());
        p.player->Timer3_Timer();
        QVERIFY(!f.Label3()->isVisible());
        f.TempPic()->tag = "3";   // no track: "ERROR" makes it visible
        f.TempPic_Click();
        p.player->Timer3_Timer();
        QVERIFY(f.Label3()->isVisible());
    }

    // What the main window shows is what is true now: the thumb after Stop, the lines of
    // a track after Remove all, the time after a list loads, the track number after
    // entries before the loaded one are removed or moved (a sort leaves it as it is).
    void theWindowShowsWhatIsTrueNow() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-60s.mp3", "a.mp3"), b = p.copyMedia("tagged.mp3", "b.mp3"),
                      c = p.copyMedia("tone-5s.wav", "c.wav"), d = p.copyMedia("tone-5s.mp3", "d.mp3");
        p.writeDefaultList({a, b, c, d});
        Form1& f = p.start();
        f.form5()->Show_List_Menu2->trigger();
        p.player->Timer2()->stop();
        p.player->Timer3()->stop();
        const auto playMidway = [&](int16_t entry) {
            p.player->UpdateMP3(entry, true);
            QVERIFY(TestPlayer::waitForMode("playing"));
            QString from = QString::number(p.player->TrackLengthMs() / 2), to;
            MCI_Play(kAlias, from, to);
            QTest::qWait(50);
            p.player->Timer2_Timer();
            QVERIFY(f.Image17()->x() > 0);
            QVERIFY(f.Label3()->text() != "00:00");
        };

        // Stop: the thumb goes back to the start with the time.
        playMidway(0);
        f.TempPic()->tag = "3";
        f.TempPic_Click();
        QCOMPARE(f.Label3()->text(), QString("00:00"));
        QCOMPARE(f.Image17()->x(), 0);

        // A list loaded: the time is the new track's start, and it does not blink.
        playMidway(0);
        QDir().mkpath(p.env.appDir() + "/Lists");
        QVERIFY(QFile::copy(p.env.appDir() + "/Default.list", p.env.appDir() + "/Lists/Other.list"));
        f.form2()->openSavedList("Other.list");
        QCOMPARE(f.Label3()->text(), QString("00:00"));
        QCOMPARE(f.Image17()->x(), 0);
        for (int i = 0; i < 3; ++i) {
            p.player->Timer3_Timer();
            QVERIFY(f.Label3()->isVisible());
        }

        // Entries removed or moved before the loaded one: its number follows it.
        p.player->UpdateMP3(2, true);
        QCOMPARE(f.Label10()->text(), QString("3"));
        f.form2()->setSelectedIndex(0);
        QTest::keyClick(f.form2()->List1(), Qt::Key_Delete);   // a, before it
        QCOMPARE(p.player->store().count(), 3);
        QCOMPARE(f.Label10()->text(), QString("2"));
        QVERIFY(p.player->store().moveAsIs(2, 0));   // d dragged above it
        p.player->store().UPDATE_LIST_NUMBER();
        QCOMPARE(f.Label10()->text(), QString("3"));
        QVERIFY(p.player->store().moveAsIs(2, 1));   // the loaded entry itself dragged
        QCOMPARE(f.Label10()->text(), QString("2"));
        QVERIFY(p.player->store().moveAsIs(0, 2));   // d dragged below it again
        QCOMPARE(f.Label10()->text(), QString("1"));
        p.player->store().UPDATE_LIST_NUMBER();
        QCOMPARE(p.player->store().path(0), c);
        f.form5()->Sort_By_Title->trigger();          // as designed: the number stays
        QCOMPARE(f.Label10()->text(), QString("1"));
        QCOMPARE(p.player->store().path(1), c);       // b, c, d: the loaded entry is second now
        p.player->UpdateMP3(1, true);
        QCOMPARE(f.Label10()->text(), QString("2"));
        f.form2()->setSelectedIndex(1);
        QTest::keyClick(f.form2()->List1(), Qt::Key_Delete);   // the loaded entry itself
        QCOMPARE(f.Label10()->text(), QString());

        // Remove all: nothing of the closed track stays.
        playMidway(0);
        QVERIFY(!f.Label4()->text().isEmpty());
        QVERIFY(f.Label201()->text().startsWith("Album: ") || f.Label201()->text() == "New Album");
        {
            ScopedMessageResponder yes(MessageAnswer::Yes);
            f.form5()->removeALL->trigger();
        }
        QCOMPARE(p.player->store().count(), 0);
        QCOMPARE(f.Label1()->text(), QString());
        QCOMPARE(f.Label10()->text(), QString());
        QCOMPARE(f.Label4()->text(), QString());
        QCOMPARE(f.Label201()->text(), QString());
        QCOMPARE(f.Label3()->text(), QString("00:00"));
        QCOMPARE(f.Image17()->x(), 0);
        QCOMPARE(f.windowTitle(), QString("Tindrel"));
    }

    void remainingAndElapsedToggle() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-60s.mp3", "a.mp3");
        Form1& f = p.start(a);
        QVERIFY(TestPlayer::waitForMode("playing"));
        p.player->Timer2_Timer();
        QCOMPARE(f.Label3()->text(), QString("00:00"));
        QTest::mouseClick(f.Label3(), Qt::LeftButton);
        QCOMPARE(p.player->ShowRemaining(), int16_t(1));
        QCOMPARE(f.Label3()->text(), QString("-01:00"));   // at once, with its sign
        QCOMPARE(p.player->TimeText(), QString("01:00"));
        QTest::mouseClick(f.Label3(), Qt::RightButton);   // a right click is no click
        QCOMPARE(p.player->ShowRemaining(), int16_t(1));
        f.Label3_Click();
        QCOMPARE(p.player->ShowRemaining(), int16_t(0));
        QCOMPARE(f.Label3()->text(), QString("00:00"));
    }

    void positionBarSeeks() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-60s.mp3", "a.mp3");
        Form1& f = p.start(a);
        QVERIFY(TestPlayer::waitForMode("playing"));
        p.player->Timer2()->stop();
        QVERIFY(p.player->TrackLengthMs() > 59000);
        // A click puts the thumb's right edge under the pointer and plays from there.
        f.BackProgress_MouseUp(Qt::LeftButton, 31 + 118);
        QCOMPARE(f.Image17()->x(), 118);
        QCOMPARE(p.player->SeekFrom(), QString::number(qRound(p.player->MsPerPixel() * 118)));
        QTRY_VERIFY(std::abs(TestPlayer::position() - 30000) < 1500);
        // A click nearer the left end than the thumb is wide seeks to 0.
        f.BackProgress_MouseUp(Qt::LeftButton, 10);
        QCOMPARE(f.Image17()->x(), 0);
        QCOMPARE(p.player->SeekFrom(), QString("0"));
        QTRY_VERIFY(TestPlayer::position() < 1500);
        // The right button does nothing.
        f.BackProgress_MouseUp(Qt::RightButton, 200);
        QCOMPARE(f.Image17()->x(), 0);
        // A press and release on the thumb without moving plays from where it stands.
        f.BackProgress_MouseUp(Qt::LeftButton, 31 + 200);   // SeekFrom now about 51 s
        f.Image17()->moveF(QPointF(59, f.Image17()->geometryF().top()));   // as the tick moves it
        f.Image17_MouseDown();
        QVERIFY(!p.player->Timer2()->isActive());   // the tick stops while the thumb is held
        QCOMPARE(p.player->Dragging(), int16_t(-1));
        f.Image17_MouseUp();
        QCOMPARE(p.player->Dragging(), int16_t(0));
        QVERIFY(p.player->Timer2()->isActive());
        QTRY_VERIFY(std::abs(TestPlayer::position() - 15000) < 1500);
        // Dragging: the time follows the pointer inside the range only.
        f.Image17_MouseDown();
        f.Image17_MouseMove(20);   // pointer at 59 + 20 = 79
        QCOMPARE(f.Image17()->x(), 79);
        QCOMPARE(p.player->SeekFrom(), QString::number(qRound(p.player->MsPerPixel() * 79)));
        const QString shown = f.Label3()->text();
        f.Image17_MouseMove(500);   // beyond the range: ignored
        QCOMPARE(f.Image17()->x(), 79);
        QCOMPARE(f.Label3()->text(), shown);
        f.Image17_MouseUp();
        QTRY_VERIFY(std::abs(TestPlayer::position() - qRound(p.player->MsPerPixel() * 79)) < 1500);
    }

    void volumeBarClicks_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("lit");
        QTest::newRow("bar 19") << 19 << 3277 << 1;
        QTest::newRow("bar 10") << 10 << 32768 << 10;
        QTest::newRow("bar 1") << 1 << 62258 << 19;
        QTest::newRow("bar 0") << 0 << 65535 << 19;
    }
    void volumeBarClicks() {
        QFETCH(int, bar);
        QFETCH(int, level);
        QFETCH(int, lit);
        TestPlayer p;
        Form1& f = p.start();
        QTest::mouseClick(f.Label5(bar), Qt::LeftButton);
        uint32_t value = 0;
        QCOMPARE(platform::waveOutGetVolume(0, &value), 0u);
        QCOMPARE(value, (uint32_t(level) << 16) | uint32_t(level));
        QCOMPARE(p.player->GetVolume(), uint32_t(level));
        const QColor fore = SkinColorToQColor(f.VolumeForeColor()), back = SkinColorToQColor(f.VolumeBackColor());
        int litCount = 0;
        for (int i = 0; i < 20; ++i) {
            const bool on = f.Label5(i)->fillColor() == fore;
            QCOMPARE(on, i >= 20 - lit);
            if (!on) QCOMPARE(f.Label5(i)->fillColor(), back);
            litCount += on;
        }
        QCOMPARE(litCount, lit);
    }

    void muteAndUnmuteRestoreTheExactLevel() {
        TestPlayer p;
        p.installSkin();
        Form1& f = p.start();
        p.player->SetVolume("12345");
        QCOMPARE(f.Image1()->stretchedPicture().cacheKey(), f.Image2(0).cacheKey());
        QTest::mouseClick(f.Image1(), Qt::LeftButton);
        QCOMPARE(p.player->GetVolume(), 1u);
        QCOMPARE(f.Image2Tag(), QString("12345"));
        QCOMPARE(f.Image1()->stretchedPicture().cacheKey(), f.Image2(1).cacheKey());
        int lit = 0;
        for (int i = 0; i < 20; ++i) lit += f.Label5(i)->fillColor() == SkinColorToQColor(f.VolumeForeColor());
        QCOMPARE(lit, 1);
        // A skin loaded while muted keeps showing the muted icon.
        f.LOAD_SKIN(p.env.appDir() + "/skin/default");
        QCOMPARE(f.Image1()->stretchedPicture().cacheKey(), f.Image2(1).cacheKey());
        QTest::mouseClick(f.Image1(), Qt::LeftButton);
        QCOMPARE(p.player->GetVolume(), 12345u);
        QCOMPARE(f.Image2Tag(), QString());
        QCOMPARE(f.Image1()->stretchedPicture().cacheKey(), f.Image2(0).cacheKey());
    }

    void trayOptionWithoutANotificationAreaKeepsTheTaskbarButton() {
        // The offscreen desktop has no notification area, like a desktop without a
        // tray host: with the tray option on, minimising must not leave the player
        // without a window, and the user is told why, once.
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        ScopedMessageResponder answers;
        TestPlayer p;
        DataRecords stored;
        stored.trayIcon = 1;
        QVERIFY(WriteDataFile(stored, p.env.appDir() + "/Data.dat"));
        Form1& f = p.start();
        QVERIFY(f.form5()->eikoll->isChecked());
        // The tray icon is the program's icon from its first moment, not a stand-in.
        const QImage program = QIcon(":/tindrel/tindrel.png").pixmap(32, 32).toImage();
        QVERIFY(!program.isNull());
        QCOMPARE(f.form5()->trayIcon()->icon().pixmap(32, 32).toImage(), program);

        for (int round = 0; round < 2; ++round) {
            QTest::mousePress(f.CaptionPic(), Qt::LeftButton, {}, QPoint(265, 7));   // minimise
            QTest::mouseRelease(f.CaptionPic(), Qt::LeftButton, {}, QPoint(265, 7));
            QVERIFY(!f.isVisible());
            QVERIFY(f.form5()->isVisible());                 // the taskbar stand-in
            QVERIFY(f.form5()->windowState() & Qt::WindowMinimized);
            QTRY_COMPARE(answers.shown().size(), size_t(1));  // told the first time only
            f.form5()->Restore();
            QTRY_VERIFY(f.isVisible());
        }
        QTest::qWait(50);
        QCOMPARE(answers.shown().size(), size_t(1));
        QVERIFY(answers.shown()[0].text.contains("no notification area"));
    }

    void captionZones_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("effect");
        QTest::newRow("259 moves") << 259 << "move";
        QTest::newRow("260 minimises") << 260 << "minimise";
        QTest::newRow("272 minimises") << 272 << "minimise";
        QTest::newRow("273 rolls up") << 273 << "roll";
        QTest::newRow("285 rolls up") << 285 << "roll";
        QTest::newRow("286 nothing") << 286 << "nothing";
        QTest::newRow("288 nothing") << 288 << "nothing";
        QTest::newRow("289 closes") << 289 << "close";
    }
    void captionZones() {
        QFETCH(int, x);
        QFETCH(QString, effect);
        TestPlayer p;
        Form1& f = p.start();
        f.form5()->Show_List_Menu2->trigger();   // the playlist shown, docked under the window
        QVERIFY(f.form2()->isVisible());
        QTest::mousePress(f.CaptionPic(), Qt::RightButton, {}, QPoint(x, 7));   // the right button: nothing
        QTest::mouseRelease(f.CaptionPic(), Qt::RightButton, {}, QPoint(x, 7));
        QVERIFY(f.isVisible());
        QCOMPARE(f.height(), 150);
        QTest::mousePress(f.CaptionPic(), Qt::LeftButton, {}, QPoint(x, 7));
        QTest::mouseRelease(f.CaptionPic(), Qt::LeftButton, {}, QPoint(x, 7));
        if (effect == "minimise") {
            QVERIFY(!f.isVisible());
            QVERIFY(!f.form2()->isVisible());
            QVERIFY(f.form5()->isVisible());   // the taskbar stand-in (no tray option)
        } else if (effect == "roll") {
            QCOMPARE(f.height(), 15);
            QCOMPARE(f.form2()->y(), f.y() + 15);   // docked under the caption
            QTest::mousePress(f.CaptionPic(), Qt::LeftButton, {}, QPoint(x, 7));
            QCOMPARE(f.height(), 150);
            QCOMPARE(f.form2()->y(), f.y() + 150);
        } else if (effect == "close") {
            QVERIFY(p.player->isUnloaded());
            QVERIFY(QFileInfo::exists(p.env.appDir() + "/Data.dat"));
            QCOMPARE(Setting("Top"), QString("240"));
        } else {
            QVERIFY(f.isVisible());
            QVERIFY(!p.player->isUnloaded());
            QCOMPARE(f.height(), 150);
        }
    }

    void exitStoresAndTheNextStartRestores() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        {
            Form1& f = p.start(a);
            p.player->store().append(b, "b");
            f.move(100, 50);
            f.Label3_Click();                              // remaining time
            f.form5()->synexeia2->trigger();               // keep playing
            f.form5()->Show_List_Menu2->trigger();         // the playlist shown
            g::GreekAtNextStart = true;                    // Greek from the next start
            p.exit();
        }
        const DataRecords r = ReadDataFile(p.env.appDir() + "/Data.dat");
        QCOMPARE(r.showRemaining, int16_t(1));
        QCOMPARE(r.trayIcon, int16_t(0));
        QCOMPARE(r.keepPlaying, int16_t(1));
        QCOMPARE(r.listShown, int16_t(-1));
        QCOMPARE(Setting("Top"), QString("750"));
        QCOMPARE(Setting("Left"), QString("1500"));
        QCOMPARE(Setting("LANGUAGE"), QString("True"));
        QCOMPARE(Setting("LastAccessedDir"), p.env.appDir());
        QCOMPARE(Setting("List.State"), QString("Normal"));
        QVERIFY(QFileInfo::exists(p.env.appDir() + "/Default.list"));
        QCOMPARE(TestPlayer::mode(), QString("ERROR"));   // the device is closed

        ResetGlobals();
        Form1& f = p.start();
        QCOMPARE(f.pos(), QPoint(100, 50));
        QCOMPARE(p.player->ShowRemaining(), int16_t(1));
        QCOMPARE(g::ContinuePlaying, int16_t(1));
        QVERIFY(f.form5()->synexeia2->isChecked());
        QCOMPARE(g::ListShown, int16_t(-1));
        QVERIFY(f.form2()->isVisible());
        QCOMPARE(g::GreekInterface, true);
        QCOMPARE(f.Label7()->text(), QString("Επιλογές"));
        QCOMPARE(p.player->store().count(), 2);   // the list as it was, its first entry loaded
        QCOMPARE(p.player->store().path(1), b);
        QCOMPARE(TestPlayer::mode(), QString("stopped"));
    }

    // A hand-off that arrives before the window's first paint (two files opened at once
    // from a file manager) is acted on after the start list, so the later start wins.
    void handOffBeforeTheFirstPaintFollowsTheStartList() {
        TestPlayer p;
        const QString first = p.copyMedia("tone-5s.mp3", "first.mp3");
        const QString second = p.copyMedia("tone-5s.wav", "second.wav");
        Form1& f = p.create(first);
        p.player->setDeferStartList(true);
        p.player->Form_Load(f);
        QVERIFY(p.player->startListPending());
        QVERIFY(WriteHandOff(p.env.appDir() + "/command.dat", second));
        p.player->Timer4_Timer();
        f.show();
        QTRY_VERIFY(!p.player->startListPending());
        QTest::qWait(50);   // the first paint's deferred work has run
        QCOMPARE(p.player->store().count(), 1);
        QCOMPARE(p.player->store().path(0), second);
        QVERIFY(TestPlayer::waitForMode("playing", 1500));
    }

    // The dialogs from the player's own doors: F3 in the playlist and the options menu's
    // entries open them over the real windows, which are disabled until they close.
    void dialogsFromTheMenusAndF3() {
        TestPlayer p;
        const QString a = p.copyMedia("tagged.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        p.writeDefaultList({a, b});
        Form1& f = p.start();
        auto* dialogs = f.findChild<ShellDialogs*>();
        QVERIFY(dialogs);
        f.form5()->Show_List_Menu2->trigger();
        QVERIFY(f.form2()->isVisible());
        f.form2()->setSelectedIndex(0);
        QTest::keyClick(f.form2()->List1(), Qt::Key_F3);
        QPointer<Form4> info = dialogs->trackInfo();
        QVERIFY(info);
        QCOMPARE(info->Text2()->text(), QString("Test Title"));
        QCOMPARE(info->Label(8)->text(), QString("128Kbit"));   // the frame after the ID3v2 tag
        QVERIFY(!f.isEnabled());
        QVERIFY(!f.form2()->isEnabled());
        QCOMPARE(g::DialogOpen, int16_t(1));
        // The tray cannot restore while it is open.
        f.form5()->trayLeftPressed();
        QVERIFY(!f.isEnabled());
        info->Text2()->setText("Saved Title");
        info->Command4()->click();
        QCOMPARE(p.player->store().line(0), QString("1. Test Artist - Saved Title"));
        info->close();
        QTRY_VERIFY(!info);
        QVERIFY(f.isEnabled());
        QVERIFY(f.form2()->isEnabled());

        f.form5()->sxetikk->trigger();
        QVERIFY(dialogs->about());
        QVERIFY(!f.isEnabled());
        dialogs->about()->close();
        QTRY_VERIFY(!dialogs->about());
        QVERIFY(f.isEnabled());

        f.form5()->rytmiseis_menu->trigger();
        QVERIFY(dialogs->associations());
        QCOMPARE(dialogs->associations()->windowTitle(), QString("File Formats"));
        // The exit closes a dialog still open.
        QPointer<Form9> formats = dialogs->associations();
        p.exit();
        QTRY_VERIFY(!formats);
    }

    // The session manager's save before a logout: what the exit writes, with the
    // player left playing in the language it runs in.
    void sessionSaveWritesTheStateAndKeepsPlaying() {
        TestPlayer p;
        const QString a = p.copyMedia("tone-5s.mp3", "a.mp3"), b = p.copyMedia("tone-5s.wav", "b.wav");
        Form1& f = p.start(a);
        QVERIFY(TestPlayer::waitForMode("playing", 1500));
        p.player->store().append(b, "b");
        f.move(100, 50);
        g::GreekAtNextStart = true;
        p.player->SaveSession();
        QVERIFY(!p.player->isUnloaded());
        QCOMPARE(TestPlayer::mode(), QString("playing"));
        QCOMPARE(g::GreekInterface, false);
        QVERIFY(f.form5() && f.form2());
        QVERIFY(QFileInfo::exists(p.env.appDir() + "/Data.dat"));
        QCOMPARE(Setting("Top"), QString("750"));
        QCOMPARE(Setting("LANGUAGE"), QString("True"));
        PlaylistStore saved;
        LoadList(saved, QString());
        QCOMPARE(saved.count(), 2);
        QCOMPARE(saved.path(1), b);
    }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
