// The player core on its own, with no widget anywhere: the windows' side of start-up
// and exit is a recorder, and what the windows would show is read off the signals.

#include "TestEnv.h"
#include "common/DataFile.h"
#include "common/Globals.h"
#include "core/Player.h"
#include "core/PlayerWindows.h"
#include "media/ModuleMCI.h"
#include "platform/Settings.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace {
// Records the steps the player hands to the windows, in order.
class RecordingWindows : public PlayerWindows {
public:
    // Filled in call order and compared as a whole after start-up, so an extra, missing or swapped
    // step fails the test.
    QStringList steps;
    // Handed back as the window's place whatever placeMainWindow was given, so the exit should
    // store Left 4500 and Top 3000, not the 300 the test saved beforehand.
    QPoint placeTwips{4500, 3000};
    bool tray = false;

    void showApplicationTitle() override { steps << "title"; }
    void showLanguage() override { steps << "language"; }
    void placeMainWindow(std::optional<int> left, std::optional<int> top) override {
        // A coordinate that was not passed is recorded as -1, which keeps it apart from a real 0.
        steps << QStringLiteral("place %1 %2").arg(left.value_or(-1)).arg(top.value_or(-1));
    }
    void createMenuWindow() override { steps << "menu"; }
    void toggleTrayOption() override {
        steps << "tray";
        tray = !tray;
    }
    void toggleKeepPlaying() override {
        steps << "keep";
        // Flips the real global as well as logging the step: from the 0 that ResetGlobals sets,
        // one call gives 1 and a second would give 0 again.
        g::ContinuePlaying = g::ContinuePlaying == 1 ? 0 : 1;
    }
    void hideForHiddenStart(bool trayOption) override { steps << (trayOption ? "hidden tray" : "hidden taskbar"); }
    void loadStoredSkin() override { steps << "skin"; }
    void InitMainWindow() override {
        steps << "init";
    }
    void toggleListShown() override { steps << "list"; }
    void enableMainWindow() override { steps << "enable"; }
    void prepareStartList() override { steps << "prepare"; }
    int32_t videoSurface() override { return 0; }
    // A character count replaces font measuring, which would need a window. The title "a  [00:05]"
    // has 10 characters, so it fits.
    bool titleFits(const QString& text) const override { return text.size() <= 20; }
    bool trayOption() const override { return tray; }
    QPoint mainWindowPlaceTwips() const override { return placeTwips; }
    std::optional<QString> checkedSkin() const override { return QStringLiteral("/skins/mine"); }
    void saveWindowState() override { steps << "save windows"; }
    void closeWindows() override { steps << "close"; }
};

QString Mode() { return MCI_StatusMode(QString::fromLatin1(kTrackAlias)); }

// Plays the loaded track from 150 ms before its end and lets it end.
bool PlayToTheEnd(Player& player) {
    QString from = QString::number(player.TrackLengthMs() - 150), to;
    MCI_Play(QString::fromLatin1(kTrackAlias), from, to);
    QElapsedTimer t;
    t.start();
    while (Mode() != QLatin1String("stopped")) {
        if (t.elapsed() > 5000) return false;
        QTest::qWait(20);
    }
    return true;
}

// A file whose headers give an exact length but whose frames are zeros: it opens, and
// cannot be played.
QString DamagedMp3(const QString& path) {
    QFile in(TestEnv::media("vbr-xing.mp3")), out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return QString();
    const QByteArray bytes = in.readAll();
    out.write(bytes.left(1000) + QByteArray(bytes.size() - 1000, '\0'));
    return path;
}

// The fallback text makes an absent key show up in a failed comparison as "<missing>" instead of
// as an empty value.
QString Setting(const QString& key) { return platform::GetSetting("Velmoran", "Tindrel", key, "<missing>"); }

// These globals last as long as the process, so values left by one test function or data row would
// otherwise leak into the next.
void ResetGlobals() {
    g::CurrentTrack = 0;
    g::GreekInterface = false;
    g::GreekAtNextStart = false;
    g::ListShown = 0;
    g::ContinuePlaying = 0;
    g::DialogOpen = 0;
}
}  // namespace

class PlayerTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetGlobals(); }
    // Qt Test runs this even when a test fails. QVERIFY and QCOMPARE return early, so a close at
    // the end of the test body could be skipped and leave the track open.
    void cleanup() { MCI_Close(QString::fromLatin1(kTrackAlias)); }

    void transportCodesAreTheTagTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("transport");   // -1: no code
        QTest::newRow("0 previous") << "0" << 0;
        QTest::newRow("1 play") << "1" << 1;
        QTest::newRow("2 pause") << "2" << 2;
        QTest::newRow("3 stop") << "3" << 3;
        QTest::newRow("4 next") << "4" << 4;
        QTest::newRow("5 eject") << "5" << 5;
        QTest::newRow("6") << "6" << -1;
        QTest::newRow("empty") << "" << -1;
        // The code must match as text: "01" is refused although its number equals that of play.
        QTest::newRow("01") << "01" << -1;
        QTest::newRow("word") << "play" << -1;
    }
    void transportCodesAreTheTagTexts() {
        QFETCH(QString, code);
        QFETCH(int, transport);
        const auto t = Player::TransportFromCode(code);
        QCOMPARE(t.has_value(), transport >= 0);
        if (t) QCOMPARE(static_cast<int>(*t), transport);
    }

    // The start-up hands the windows their steps in the designed order, loads the
    // default list's first entry without playing and says what to show; play, the
    // queries and the exit work with no window at all.
    void startUpPlayAndExitWithoutAWidget() {
        TestEnv env;
        const QString a = env.appDir() + "/a.mp3", b = env.appDir() + "/b.wav";
        QVERIFY(QFile::copy(TestEnv::media("tone-5s.mp3"), a));
        QVERIFY(QFile::copy(TestEnv::media("tone-5s.wav"), b));
        {
            PlaylistStore list;
            list.append(a, "a");
            list.append(b, "b");
            QVERIFY(SaveList(list, QString()));
        }
        DataRecords records;
        // The recorder's tray option and the keep-playing global both start off, so each of these
        // 1s should cause exactly one toggle step.
        records.trayIcon = 1;
        records.keepPlaying = 1;
        records.listShown = -1;
        QVERIFY(WriteDataFile(records, env.appDir() + "/Data.dat"));
        // Only Left is stored. The 240 in the expected place step is therefore the player's own
        // value for a missing Top.
        platform::SaveSetting("Velmoran", "Tindrel", "Left", "300");

        RecordingWindows windows;
        // Declared after the recorder and so destroyed before it; the reference given to Form_Load
        // stays valid for the player's whole life.
        Player player{QString()};
        // The spies must be connected before Form_Load, because signals emitted during start-up
        // are not repeated.
        QSignalSpy titles(&player, &Player::titleChanged), numbers(&player, &Player::trackNumberChanged),
            captions(&player, &Player::captionChanged), loads(&player, &Player::trackLoaded),
            modes(&player, &Player::modeChanged), exits(&player, &Player::exited);
        // No bar widget exists to supply its range, so the test passes one: 235 is a 266-wide bar
        // less a 31-wide thumb.
        player.setBarRange(235);
        player.Form_Load(windows);
        QCOMPARE(windows.steps, QStringList({"title", "language", "place 300 240", "menu", "tray", "keep", "skin",
                                             "init", "list", "enable"}));
        QVERIFY(player.hasLoaded());
        QCOMPARE(player.store().count(), 2);
        QCOMPARE(loads.size(), 1);
        QCOMPARE(loads.last().at(0).toInt(), 0);
        QCOMPARE(titles.last().at(0).toString(), QString("a  [00:05]"));
        // The shown number counts from 1 while the loaded index counts from 0, so entry 0 appears
        // as track 1.
        QCOMPARE(numbers.last().at(0).toInt(), 1);
        QCOMPARE(captions.last().at(0).toString(), QString("Tindrel - a  [00:05]"));
        QCOMPARE(player.shownTrackNumber(), 1);
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.videoMark(), QString());
        QVERIFY(player.Timer2()->isActive() && player.Timer3()->isActive() && player.Timer4()->isActive());

        player.TempPic_Click(Player::Transport::Play);
        // QTRY_VERIFY keeps the event loop running while it polls, so playback may begin a little
        // after the click.
        QTRY_VERIFY(player.isPlaying());
        // Calling the tick directly avoids waiting for the timer's interval before the mode text
        // is checked.
        player.Timer2_Timer();
        QCOMPARE(modes.last().at(0).toString(), QString("playing"));
        player.TempPic_Click(Player::Transport::Next);
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QCOMPARE(numbers.last().at(0).toInt(), 2);
        QTRY_VERIFY(player.isPlaying());

        player.Unload();
        QVERIFY(player.isUnloaded());
        QCOMPARE(exits.size(), 1);
        // Only the last two steps are compared, which pins the order: window state is saved before
        // the windows close.
        QCOMPARE(windows.steps.mid(windows.steps.size() - 2), QStringList({"save windows", "close"}));
        QVERIFY(!player.isPlaying());
        const DataRecords stored = ReadDataFile(env.appDir() + "/Data.dat");
        QCOMPARE(stored.trayIcon, int16_t(1));
        QCOMPARE(stored.keepPlaying, int16_t(1));
        QCOMPARE(stored.listShown, int16_t(-1));
        QCOMPARE(Setting("Left"), QString("4500"));
        QCOMPARE(Setting("Top"), QString("3000"));
        QCOMPARE(Setting("Skin Name"), QString("/skins/mine"));
        PlaylistStore saved;
        LoadList(saved, QString());
        QCOMPARE(saved.count(), 2);
    }

    // Keep playing goes on past every entry that does not play: a text file, a file
    // that opens and cannot be played, one cut inside its first frame, files deleted
    // after they were listed (the last one too, which wraps to the first). A list in
    // which nothing plays is tried once round and then left alone.
    void keepPlayingGoesOnToTheNextEntryThatPlays() {
        TestEnv env;
        const QString dir = env.appDir();
        const QString a = dir + "/a.mp3", text = dir + "/text.mp3", gone1 = dir + "/gone1.mp3",
                      damaged = DamagedMp3(dir + "/damaged.mp3"), cut = dir + "/cut.mp3", b = dir + "/b.wav",
                      gone2 = dir + "/gone2.mp3";
        QVERIFY(QFile::copy(TestEnv::media("tone-5s.mp3"), a));
        QVERIFY(QFile::copy(TestEnv::media("text.mp3"), text));
        QVERIFY(QFile::copy(TestEnv::media("tone-5s.mp3"), gone1));
        QVERIFY(!damaged.isEmpty());
        QVERIFY(QFile::copy(TestEnv::media("truncated-head.mp3"), cut));
        QVERIFY(QFile::copy(TestEnv::media("tone-5s.wav"), b));
        QVERIFY(QFile::copy(TestEnv::media("tone-5s.wav"), gone2));
        {
            PlaylistStore list;
            for (const QString& path : {a, text, gone1, damaged, cut, b, gone2}) list.append(path, QFileInfo(path).baseName());
            QVERIFY(SaveList(list, QString()));
        }
        RecordingWindows windows;
        Player player{QString()};
        QSignalSpy loads(&player, &Player::trackLoaded), times(&player, &Player::timeChanged);
        player.setBarRange(235);
        player.Form_Load(windows);
        QVERIFY(QFile::remove(gone1) && QFile::remove(gone2));   // vanished since the list was made
        g::ContinuePlaying = 1;
        player.Timer2()->stop();   // the ticks below are the test's own
        player.Timer3()->stop();

        player.UpdateMP3(0, true);
        QTRY_COMPARE(Mode(), QString("playing"));
        QVERIFY(PlayToTheEnd(player));
        player.Timer2_Timer();
        QCOMPARE(g::CurrentTrack, int16_t(5));   // text, gone1, damaged and cut passed over
        QCOMPARE(Mode(), QString("playing"));
        QCOMPARE(player.shownTrackNumber(), 6);
        QVERIFY(PlayToTheEnd(player));
        player.Timer2_Timer();
        QCOMPARE(g::CurrentTrack, int16_t(0));   // gone2, the last, passed over: the first again
        QCOMPARE(Mode(), QString("playing"));

        // Nothing in the list plays: one round, then no more tries, tick after tick.
        QVERIFY(player.store().replaceAll({text, damaged, cut}, {"text", "damaged", "cut"}));
        player.UpdateMP3(0, true);
        QVERIFY(Mode() != QLatin1String("playing"));
        const qsizetype before = loads.size();
        player.Timer2_Timer();
        QCOMPARE(loads.size() - before, qsizetype(3));   // damaged, cut, then text again
        QCOMPARE(g::CurrentTrack, int16_t(0));
        QCOMPARE(times.last().at(0).toString(), QString("00:00"));
        for (int i = 0; i < 3; ++i) player.Timer2_Timer();
        QCOMPARE(loads.size() - before, qsizetype(3));
        QVERIFY(Mode() != QLatin1String("playing"));
        // Play asks again: one more round.
        player.TempPic_Click(Player::Transport::Play);
        player.Timer2_Timer();
        QCOMPARE(loads.size() - before, qsizetype(3 + 1 + 3));
    }

    // A selection handed over: the files become the list in their order and the first
    // plays; an enqueue adds at the end (files that are not there left out) and what
    // plays goes on; the list reaches the default list as it changes.
    void aSelectionBecomesTheListAndAnEnqueueAddsToIt() {
        TestEnv env;
        const QString dir = env.appDir();
        QStringList files;
        for (const QString name : {"c.mp3", "a.mp3", "b b.wav", "d.mp3"}) {
            files << dir + "/" + name;
            QVERIFY(QFile::copy(TestEnv::media(name.endsWith("wav") ? "tone-5s.wav" : "tone-5s.mp3"), files.last()));
        }
        RecordingWindows windows;
        Player player{QString()};
        player.Form_Load(windows);
        QCOMPARE(player.store().count(), 0);

        player.HandOverLines(files.mid(0, 3));
        QCOMPARE(player.store().path(0), files[0]);
        QTRY_COMPARE(Mode(), QString("playing"));
        QTRY_COMPARE(player.store().paths(), files.mid(0, 3));
        QCOMPARE(g::CurrentTrack, int16_t(0));
        // Saved as it changed, without an exit.
        PlaylistStore saved;
        QTRY_VERIFY_WITH_TIMEOUT((LoadList(saved, QString()), saved.paths() == files.mid(0, 3)), 10000);

        player.HandOverLines({"--enqueue", files[3], dir + "/not-there.mp3", files[1]});
        QTRY_COMPARE(player.store().count(), 5);
        QCOMPARE(player.store().paths(), files.mid(0, 3) + QStringList({files[3], files[1]}));
        QCOMPARE(player.store().line(4), QString("5. a"));
        QCOMPARE(Mode(), QString("playing"));   // not interrupted
        QCOMPARE(g::CurrentTrack, int16_t(0));
        QCOMPARE(player.shownTrackNumber(), 1);
        QTRY_VERIFY_WITH_TIMEOUT((LoadList(saved, QString()), saved.count() == 5), 10000);

        // Lines that name no file at all: as a command line naming none, the default list.
        player.HandOverLines({dir + "/x.mp3", dir + "/y.mp3"});
        QCOMPARE(player.store().count(), 5);
        player.Unload();
    }

    // A second start without a command line reloads the default list: the list it reads
    // is the one just handed over, not the file as it stood before that hand-off.
    void anEmptySecondStartRightAfterAHandOffLosesNothing() {
        TestEnv env;
        const QString dir = env.appDir();
        const QString a = dir + "/a.mp3", b = dir + "/b.mp3", c = dir + "/c.mp3";
        for (const QString& f : {a, b, c}) QVERIFY(QFile::copy(TestEnv::media("tone-5s.mp3"), f));
        {
            PlaylistStore list;
            list.append(a, "a");
            QVERIFY(SaveList(list, QString()));
        }
        RecordingWindows windows;
        Player player{QString()};
        player.Form_Load(windows);
        QCOMPARE(player.store().paths(), QStringList{a});
        player.HandOverLines({b, c});
        player.HandOverLines({""});
        QTRY_COMPARE(player.store().paths(), QStringList({b, c}));
        player.Unload();
    }

    // A start of its own with several files, and one that adds to the default list.
    void aStartWithSeveralFilesOrAnEnqueue() {
        TestEnv env;
        const QString dir = env.appDir();
        const QString a = dir + "/a.mp3", b = dir + "/b.mp3", c = dir + "/c.mp3";
        for (const QString& f : {a, b, c}) QVERIFY(QFile::copy(TestEnv::media("tone-5s.mp3"), f));
        {
            PlaylistStore list;
            list.append(a, "a");
            QVERIFY(SaveList(list, QString()));
        }
        {
            RecordingWindows windows;
            Player player{"--enqueue " + c + " " + b};
            player.setStartLines({"--enqueue", c, b});
            player.Form_Load(windows);
            QVERIFY(!player.startsHidden());
            QTRY_COMPARE(player.store().paths(), QStringList({a, c, b}));
            QVERIFY(!player.isPlaying());   // the first entry loaded, as a start without a file
            QCOMPARE(player.shownTrackNumber(), 1);
            player.Unload();
        }
        {
            RecordingWindows windows;
            Player player{c + " " + b};
            player.setStartLines({c, b});
            player.Form_Load(windows);
            QTRY_COMPARE(player.store().paths(), QStringList({c, b}));
            QTRY_COMPARE(Mode(), QString("playing"));
            player.Unload();
        }
    }
};

// Creates a QCoreApplication: timers and events work, but constructing any QWidget would abort the
// run, which enforces the test's no-widget rule.
QTEST_GUILESS_MAIN(PlayerTest)
#include "PlayerTest.moc"
