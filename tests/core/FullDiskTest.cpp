// A full disk at every save the player makes: each writer (the settings, the default
// and saved lists, Data.dat, the hand-off, mimeapps.list, the desktop entry, the tag)
// keeps the old file byte for byte and says it failed, and writes once there is room;
// the real program's exit with a full settings disk or a full state disk keeps the old
// files, says which on standard error and ends with 1.

#include "common/DataFile.h"
#include "common/SaveFailures.h"
#include "core/HandOff.h"
#include "platform/DesktopFiles.h"
#include "platform/Files.h"
#include "platform/SecondStart.h"
#include "platform/Settings.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"
#include "trackinfo/ID3Tag.h"

#include "SmallDisk.h"
#include "TestEnv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's inode: a replacement (a rename over it) gives a new one.
ino_t InodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A list of n entries naming file, with the line ends given.
QByteArray ListOf(int n, const QString& file, const QByteArray& eol) {
    QByteArray text = "#EXTM2U" + eol;
    for (int i = 0; i < n; ++i) text += "#EXTINF:Entry " + QByteArray::number(i) + eol + file.toUtf8() + eol;
    return text;
}

struct WriterCase {
    const char* name;
    QString file;          // below the disk
    QByteArray old;        // what stands there before
    qint64 freeBlocks;     // the room left for the save
    std::function<bool()> save;
};

TEST(FullDisk, EveryWriterKeepsTheOldFileAndWritesOnceThereIsRoom) {
    TestEnv env;
    SmallDisk disk(env.root() + "/disk", 64 * SmallDisk::kBlock);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString d = disk.folder();
    // The settings, mimeapps.list and the desktop entries live on the disk.
    qputenv("XDG_CONFIG_HOME", (d + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (d + "/data").toUtf8());
    const QString settingsFile = platform::SettingsFilePath("Velmoran");
    ASSERT_TRUE(settingsFile.startsWith(d));

    PlaylistStore small, large;
    small.append("/music/new.mp3", "New - Song");
    for (int i = 0; i < 140; ++i) large.append("/music/a rather long folder name/track " + QString::number(i) + ".mp3", "Artist - Title " + QString::number(i));
    const QByteArray oldLarge = ListOf(140, "/music/old folder name that is long enough/old track.mp3", "\r\n");
    ASSERT_GT(oldLarge.size(), 2 * SmallDisk::kBlock);
    QByteArray oldData(640, '\0');
    oldData[0] = 1;
    QByteArray mp3(4 * SmallDisk::kBlock, '\x55');   // no tag, and no room left in its last block
    mp3[0] = char(0xff);
    mp3[1] = char(0xfb);
    ID3TagRecord tag;
    tag.Title = ID3TagRecord::fit("Saved title", ID3TagRecord::kTitleWidth);

    const WriterCase cases[] = {
        {"the settings", "config/Velmoran/Tindrel.ini", "[Tindrel]\nLANGUAGE=False\nTop=240\nLeft=240\n", 0,
         [] {
             platform::SaveSetting("Velmoran", "Tindrel", "LastAccessedDir", "/music/new");
             return platform::WriteSettings("Velmoran");
         }},
        // Another application's store, so that this file is read afresh.
        {"the settings, room for part of them", "config/Other/Tindrel.ini", "[Tindrel]\nTop=240\n", 1,
         [] {
             platform::SaveSetting("Other", "Tindrel", "LastAccessedDir", "/" + QString(6000, 'f'));
             return platform::WriteSettings("Other");
         }},
        {"the default list", "state/Default.list", ListOf(1, "/music/old.mp3", "\r\n"), 0,
         [&] { return SaveList(small, d + "/state/Default.list"); }},
        {"an 11 KB list, room for 4 KB of it", "state/Default.list", oldLarge, 1,
         [&] { return SaveList(large, d + "/state/Default.list"); }},
        {"a saved list", "state/Lists/Mine.list", ListOf(2, "/music/old.mp3", "\r\n"), 0,
         [&] { return SaveList(small, d + "/state/Lists/Mine.list"); }},
        {"Data.dat", "state/Data.dat", oldData, 0,
         [&] {
             DataRecords records;
             records.keepPlaying = 1;
             return WriteDataFile(records, d + "/state/Data.dat");
         }},
        {"the player's hand-off", "state/command.dat", "/music/earlier.mp3\r\n", 0,
         [&] { return WriteHandOff(d + "/state/command.dat", "/music/new.mp3"); }},
        {"the launcher's hand-off", "state/command.dat", "/music/earlier.mp3\r\n", 0,
         [&] { return platform::WriteHandOffBytes((d + "/state/command.dat").toStdString(), "/music/new.mp3"); }},
        {"mimeapps.list", "config/mimeapps.list", "[Default Applications]\naudio/x-wav=other.desktop\n", 0,
         [] { return platform::SetDefaultDesktopEntry("audio/mpeg", "AmbrelTone_.mp3.desktop"); }},
        {"the desktop entry", "data/applications/AmbrelTone_.mp3.desktop",
         "[Desktop Entry]\nType=Application\nName=Tindrel\nComment=old\nExec=/old/tindrel %f\n"
         "MimeType=audio/mpeg;\nX-Tindrel-Own=true\n",
         0, [] { return platform::WriteOwnDesktopEntry("AmbrelTone_.mp3.desktop", "Tindrel", "new", "/a/tindrel %f", {"audio/mpeg"}); }},
        {"a tag added to an MP3", "music/song.mp3", mp3, 0, [&] { return WriteID3Tag(d + "/music/song.mp3", tag); }},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        disk.release();
        const QString path = d + "/" + c.file;
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.old) == c.old.size());
        }
        // The settings are read once, at the first question: what stands there now.
        if (path == settingsFile) platform::GetSetting("Velmoran", "Tindrel", "Top");
        if (path == platform::SettingsFilePath("Other")) platform::GetSetting("Other", "Tindrel", "Top");
        const QStringList before = disk.entriesBesideFillers(QFileInfo(path).absolutePath());
        ASSERT_TRUE(disk.leaveFree(c.freeBlocks)) << disk.freeBlocks();

        EXPECT_FALSE(c.save()) << "a save without room said it was made";
        const QByteArray kept = ReadAll(path);
        EXPECT_TRUE(kept == c.old) << kept.size() << " bytes instead of " << c.old.size() << ": "
                                   << kept.left(60).toStdString();
        EXPECT_EQ(disk.entriesBesideFillers(QFileInfo(path).absolutePath()), before) << "a temporary was left";

        // With room again the same save is made: the save above did try.
        disk.release();
        EXPECT_TRUE(c.save());
        EXPECT_NE(ReadAll(path), c.old);
    }
}

// The real program on a full disk at its exit (SIGTERM, as at the end of a session).
struct ExitCase {
    const char* name;
    qint64 settingsRoom, stateRoom;   // blocks left free on each disk; -1: all of it
    bool oneLargeList;                // an 11 KB default list instead of three entries
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class FullDiskAtExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FullDiskAtExit, KeepsTheOldFilesAndSaysWhich) {
    const ExitCase c = GetParam();
    TestEnv env;
    SmallDisk state(env.appDir(), TestEnv::programBytes() + (16 << 20));
    if (!state.mounted()) GTEST_SKIP() << state.why().toStdString();
    SmallDisk config(env.configDir(), 1 << 20);
    ASSERT_TRUE(config.mounted()) << config.why().toStdString();
    ASSERT_TRUE(env.installProgram());
    const QString song = TestEnv::media("tone-5s.mp3");
    ASSERT_TRUE(QFileInfo::exists(song));

    const QString ini = env.configDir() + "/Velmoran/Tindrel.ini";
    const QString list = env.appDir() + "/Default.list";
    const QString data = env.appDir() + "/Data.dat";
    // Files the exit rewrites: the settings lack keys it writes, the list has LF ends
    // (the player writes CR LF), and Data.dat is replaced by a new file even when its
    // bytes stay the same.
    const QByteArray oldIni = "[Tindrel]\nLANGUAGE=False\nTop=240\nLeft=240\n";
    const QByteArray oldList = ListOf(c.oneLargeList ? 120 : 3, song, "\n");
    QByteArray oldData(640, '\0');
    env.writeFile("config/Velmoran/Tindrel.ini", oldIni);
    env.writeFile("app/Default.list", oldList);
    env.writeFile("app/Data.dat", oldData);
    const ino_t iniNode = InodeOf(ini), listNode = InodeOf(list), dataNode = InodeOf(data);

    QProcess p;
    env.startProgram(p, env.appDir() + "/tindrel", {}, QProcess::SeparateChannels);
    ASSERT_TRUE(p.waitForStarted(10000));
    // The player is up once it has taken a hand-off; the line names no file.
    ASSERT_FALSE(env.writeFile("app/command.part", "/no/such/file.mp3\r\n").isEmpty());
    ASSERT_TRUE(QFile::rename(env.appDir() + "/command.part", env.appDir() + "/command.dat"));
    QDeadlineTimer deadline(20000);
    while (QFileInfo::exists(env.appDir() + "/command.dat") && !deadline.hasExpired()) QThread::msleep(20);
    const bool taken = !QFileInfo::exists(env.appDir() + "/command.dat");
    if (!taken) p.kill();
    ASSERT_TRUE(taken) << "the player never took the hand-off";

    if (c.settingsRoom >= 0) {
        ASSERT_TRUE(config.leaveFree(c.settingsRoom));
    }
    if (c.stateRoom >= 0) {
        ASSERT_TRUE(state.leaveFree(c.stateRoom));
    }
    ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
    const bool ended = p.waitForFinished(20000);
    if (!ended) p.kill();
    ASSERT_TRUE(ended);
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);

    const auto kept = [&](const QString& path, const QByteArray& old, ino_t node, bool full) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray now = ReadAll(path);
        const QString told = FailedSaveText(path + ": No space left on device");
        if (full) {
            EXPECT_TRUE(now == old) << now.size() << " bytes instead of " << old.size();
            EXPECT_EQ(InodeOf(path), node);
            EXPECT_TRUE(errors.contains(told)) << errors.toStdString();
        } else {
            EXPECT_NE(InodeOf(path), node) << "not written";
            EXPECT_FALSE(errors.contains(path)) << errors.toStdString();
        }
    };
    const bool settingsFull = c.settingsRoom >= 0, stateFull = c.stateRoom >= 0;
    kept(ini, oldIni, iniNode, settingsFull);
    kept(list, oldList, listNode, stateFull);
    kept(data, oldData, dataNode, stateFull && c.stateRoom == 0);
    EXPECT_EQ(p.exitCode(), settingsFull || stateFull ? 1 : 0) << errors.toStdString();
    if (!settingsFull) {
        EXPECT_TRUE(ReadAll(ini).contains("LastAccessedDir=")) << ReadAll(ini).constData();
    }
    if (!stateFull) {
        EXPECT_TRUE(ReadAll(list).startsWith("#EXTM2U\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FullDiskAtExit,
    ::testing::Values(ExitCase{"RoomEverywhere", -1, -1, false}, ExitCase{"SettingsDiskFull", 0, -1, false},
                      ExitCase{"StateDiskFull", -1, 0, false}, ExitCase{"RoomForPartOfTheList", -1, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
