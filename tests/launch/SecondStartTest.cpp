// The launcher decides a second start without Qt: what it writes must be exactly what
// the player's own hand-off writes for the same arguments, and the lock it takes must
// become the player's lock.

#include "platform/SecondStart.h"

#include "core/CommandLine.h"
#include "core/HandOff.h"
#include "platform/InstanceLock.h"

#include "SmallDisk.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

std::string Bytes(const QString& s) { return s.toStdString(); }

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SecondStart, JoinsArgumentsAsThePlayerDoes) {
    TestEnv env;
    env.writeFile("music/song.mp3", "x");
    env.writeFile("a b.mp3", "x");
    env.writeFile("Μουσική/τραγούδι.mp3", "x");
    QDir().mkpath(env.root() + "/music/folder.mp3");
    const QString root = env.root();
    const std::vector<std::vector<QString>> cases = {
        {},
        {"--hidden"},
        {"music/song.mp3"},
        {"./music/../music/song.mp3"},
        {"\"music/song.mp3\""},
        {"music//song.mp3"},
        {"music/none.mp3"},
        {"music/folder.mp3"},          // a folder is no file
        {"a", "b.mp3"},                // two arguments name "a b.mp3"
        {"a b.mp3", "a b.mp3"},
        {"Μουσική/τραγούδι.mp3"},
        {root + "/music/song.mp3"},    // absolute: as it stands
        {"/no/such.mp3"},
        {"\"\""},
        {"\""},
        {"../" + QFileInfo(root).fileName() + "/music/song.mp3"},
    };
    for (const QString& dir : {root, root + "/music", QStringLiteral("/")}) {
        for (const auto& args : cases) {
            std::vector<std::string> bytes;
            for (const QString& a : args) bytes.push_back(Bytes(a));
            const QString want = JoinCommandLine(QStringList(args.begin(), args.end()), dir);
            EXPECT_EQ(platform::JoinArgumentBytes(bytes, Bytes(dir)), Bytes(want))
                << QStringList(args.begin(), args.end()).join('|').toStdString() << " in " << dir.toStdString();
        }
    }
}

TEST(SecondStart, CleansPathsAsQtDoes) {
    for (const char* path : {"/", "/.", "/..", "/a/../../b", "/tmp/../../../tmp/x", "//a//b/", "/a/./b/.",
                             "/a/b/..", "/a/...", "/a/.b/../c", "/a/b/../../..", "/tmp/x/./../y", "/a/b/c/../../d/"})
        EXPECT_EQ(platform::CleanAbsolutePath(path), Bytes(QDir::cleanPath(path))) << path;
}

TEST(SecondStart, Utf8ThatThePlayerWouldChangeIsRefused) {
    const struct {
        const char* bytes;
        bool wellFormed;
    } cases[] = {
        {"plain", true},
        {"\xCE\x9C\xCE\xBF\xCF\x85", true},   // Greek
        {"\xF0\x9F\x8E\xB5", true},           // above the BMP
        {"\xEF\xBF\xBE", true},               // a noncharacter is still a character
        {"\xC0\xAF", false},                  // overlong "/"
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},              // a surrogate
        {"\xF4\x90\x80\x80", false},          // above U+10FFFF
        {"\xCE", false},                      // cut short
        {"a\x80z", false},
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IsWellFormedUtf8(c.bytes), c.wellFormed) << c.bytes;
        // Well-formed text is exactly what survives the player's conversion.
        const QByteArray raw(c.bytes);
        EXPECT_EQ(QString::fromLocal8Bit(raw).toUtf8() == raw, c.wellFormed) << c.bytes;
    }
}

TEST(SecondStart, TheRunningCopyTakesWhatTheLauncherWrote) {
    TestEnv env;
    const QString path = env.appDir() + "/" + CommandFileName();
    const QString line = QStringLiteral("/music/Τραγούδι \"1\".mp3");
    ASSERT_TRUE(platform::WriteHandOffBytes(Bytes(path), Bytes(line)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), line.toUtf8() + "\r\n");
    f.close();
    EXPECT_EQ(QDir(env.appDir()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
    EXPECT_EQ(TakeHandOff(path), std::optional<QString>(line));

    // A folder standing where the file goes is left alone.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(platform::WriteHandOffBytes(Bytes(path), "x"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(env.appDir()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(SecondStart, TheLauncherLockBecomesThePlayersLock) {
    TestEnv env;
    const std::string lockPath = Bytes(env.appDir() + "/tindrel.lock");
    int fd = -1;
    ASSERT_EQ(platform::TakeLaunchLock(lockPath, fd), platform::LaunchLock::Acquired);
    int other = -1;
    EXPECT_EQ(platform::TakeLaunchLock(lockPath, other), platform::LaunchLock::HeldByOther);

    // As after the exec: the locked descriptor is named in the environment.
    ::setenv(platform::kLockFdVariable, std::to_string(fd).c_str(), 1);
    EXPECT_EQ(platform::AcquireInstanceLock(QString::fromStdString(lockPath)), platform::LockResult::Acquired);
    EXPECT_EQ(std::getenv(platform::kLockFdVariable), nullptr) << "children must not see it";
    EXPECT_EQ(platform::TakeLaunchLock(lockPath, other), platform::LaunchLock::HeldByOther);
    platform::ReleaseInstanceLock();
    ASSERT_EQ(platform::TakeLaunchLock(lockPath, other), platform::LaunchLock::Acquired);

    // A descriptor of another file named there is not taken (nor closed): the lock is
    // then taken the usual way, and here another holder has it.
    const std::string elsewhere = Bytes(env.appDir() + "/other.lock");
    int unrelated = -1;
    ASSERT_EQ(platform::TakeLaunchLock(elsewhere, unrelated), platform::LaunchLock::Acquired);
    ::setenv(platform::kLockFdVariable, std::to_string(unrelated).c_str(), 1);
    EXPECT_EQ(platform::AcquireInstanceLock(QString::fromStdString(lockPath)), platform::LockResult::HeldByOther);
    EXPECT_EQ(platform::TakeLaunchLock(elsewhere, fd), platform::LaunchLock::HeldByOther) << "its lock was dropped";
}

// What is planted at command.dat (a FIFO that would swallow every hand-off, a link to
// a file of the user's that a write would go through) never holds up or redirects a
// hand-off: the running copy removes it without reading through it, the launcher and
// the player's own second start replace it, and the next hand-off arrives.
TEST(SecondStart, APlantedFifoOrLinkAtTheHandOffIsReplacedNeverUsed) {
    const std::function<bool(const QString&, const QString&)> writers[] = {
        [](const QString& path, const QString& line) { return platform::WriteHandOffBytes(Bytes(path), Bytes(line)); },
        [](const QString& path, const QString& line) { return WriteHandOff(path, line); },
    };
    for (const bool fifo : {true, false}) {
        for (const auto& write : writers) {
            for (const bool runningCopyFirst : {true, false}) {
                SCOPED_TRACE(std::string(fifo ? "FIFO" : "link") + (runningCopyFirst ? ", taken first" : ", written over"));
                TestEnv env;
                const QString path = env.appDir() + "/" + CommandFileName();
                const QString mine = env.writeFile("notes.txt", "the user's own\n");
                ASSERT_TRUE(QFile::setPermissions(mine, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
                const QFile::Permissions before = QFileInfo(mine).permissions();
                ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 : QFile::link(mine, path));
                if (runningCopyFirst) {
                    EXPECT_EQ(TakeHandOff(path), std::nullopt);
                    EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << "still there";
                }
                ASSERT_TRUE(write(path, "/music/next.mp3"));
                EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
                EXPECT_EQ(TakeHandOff(path), std::optional<QString>("/music/next.mp3"));
                EXPECT_EQ(ReadAll(mine), "the user's own\n");
                EXPECT_EQ(QFileInfo(mine).permissions(), before);
                EXPECT_EQ(QDir(env.appDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                          QStringList()) << "something was left";
            }
        }
    }
}

// The real program file as a second start, while this process holds the instance lock:
// with a FIFO or a link at command.dat it still ends at once with 0 and leaves its line
// in a regular file there.
TEST(SecondStart, TheLauncherHandsOffPastAPlantedFifoOrLink) {
    const QString launcher = QStringLiteral(TINDREL_APP_BUILD_DIR) + "/tindrel";
    ASSERT_TRUE(QFileInfo(launcher).isExecutable()) << launcher.toStdString();
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link");
        TestEnv env;
        ASSERT_TRUE(QFile::copy(launcher, env.appDir() + "/tindrel"));
        int lock = -1;
        ASSERT_EQ(platform::TakeLaunchLock(Bytes(env.appDir() + "/tindrel.lock"), lock, false),
                  platform::LaunchLock::Acquired);
        const QString path = env.appDir() + "/command.dat";
        const QString mine = env.writeFile("notes.txt", "the user's own\n");
        ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 : QFile::link(mine, path));

        QProcess second;
        second.start(env.appDir() + "/tindrel", {"/music/from the shell.mp3"});
        ASSERT_TRUE(second.waitForFinished(5000)) << "the second start hangs";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        EXPECT_EQ(ReadAll(path), "/music/from the shell.mp3\r\n");
        EXPECT_EQ(ReadAll(mine), "the user's own\n");
        ::close(lock);
    }
}

// A second start whose hand-off finds a full disk says so on standard error and ends
// with 1, from the launcher (a UTF-8 command line) and from the player it runs for a
// command line that is not UTF-8; nothing is left behind, and the old hand-off file
// stays. With room the same start hands off and ends with 0.
TEST(SecondStart, AHandOffThatCannotBeWrittenIsToldAndEndsWithOne) {
    const QString build = QStringLiteral(TINDREL_APP_BUILD_DIR);
    const struct {
        const char* name;
        QByteArray argument;   // as printf(1) takes it
        bool full;
        QByteArray line;       // what a hand-off with room holds
    } cases[] = {
        {"the launcher, full disk", "/music/from the shell.mp3", true, {}},
        {"the launcher, room", "/music/from the shell.mp3", false, "/music/from the shell.mp3\r\n"},
        // The byte E9 alone, not UTF-8: the player's own conversion makes it U+FFFD.
        {"the player, full disk", "/music/caf\\351.mp3", true, {}},
        {"the player, room", "/music/caf\\351.mp3", false, "/music/caf\xef\xbf\xbd.mp3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        SmallDisk disk(env.appDir(), TestEnv::programBytes() + (16 << 20));
        if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
        for (const char* file : {"tindrel", "tindrel-player"})
            ASSERT_TRUE(QFile::copy(build + "/" + file, env.appDir() + "/" + file)) << file;
        int lock = -1;
        ASSERT_EQ(platform::TakeLaunchLock(Bytes(env.appDir() + "/tindrel.lock"), lock, false),
                  platform::LaunchLock::Acquired);
        const QString path = env.appDir() + "/command.dat";
        ASSERT_EQ(env.writeFile("app/command.dat", "/music/earlier.mp3\r\n"), path);
        const QStringList before = disk.entriesBesideFillers(env.appDir());
        if (c.full) {
            ASSERT_TRUE(disk.leaveFree(0));
        }

        // Through the shell, so that bytes that are not UTF-8 reach the program as they are.
        QProcess second;
        second.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf \"$1\")\"", env.appDir() + "/tindrel", c.argument});
        ASSERT_TRUE(second.waitForFinished(20000)) << "the second start hangs";
        const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        if (c.full) {
            EXPECT_EQ(second.exitCode(), 1);
            EXPECT_TRUE(errors.contains("tindrel: the file was not handed to the running player: " + path +
                                        ": No space left on device"))
                << errors.toStdString();
            EXPECT_EQ(ReadAll(path), "/music/earlier.mp3\r\n");
            EXPECT_EQ(disk.entriesBesideFillers(env.appDir()), before) << "a temporary was left";
        } else {
            EXPECT_EQ(second.exitCode(), 0) << errors.toStdString();
            EXPECT_EQ(ReadAll(path), c.line);
        }
        ::close(lock);
    }
}

// The launcher's lines for a selection are the player's own, byte for byte.
TEST(SecondStart, HandOffLinesAsThePlayerMakesThem) {
    TestEnv env;
    env.writeFile("music/song.mp3", "x");
    env.writeFile("a b.mp3", "x");
    env.writeFile("Μουσική/τραγούδι.mp3", "x");
    const QString root = env.root();
    const std::vector<std::vector<QString>> cases = {
        {},
        {"--hidden"},
        {"music/song.mp3"},
        {"a", "b.mp3"},
        {"a b.mp3", "music/song.mp3"},
        {"./music/../music/song.mp3", "Μουσική/τραγούδι.mp3", "/no/such.mp3", "none.mp3"},
        {"\"a b.mp3\"", "\"music/song.mp3\""},
        {"file://" + root + "/a%20b.mp3"},
        {"file://localhost" + root + "/%CE%9C%CE%BF%CF%85%CF%83%CE%B9%CE%BA%CE%AE/x.mp3", "FILE:///a/../b.mp3"},
        {"file:///100%zz%4.mp3", "file://host/a.mp3", "http://host/a.mp3", "file:"},
        {"--enqueue"},
        {"--enqueue", "music/song.mp3", "a", "b.mp3", "file://" + root + "/a%20b.mp3"},
        {"music/song.mp3", "--enqueue"},
    };
    for (const QString& dir : {root, root + "/music", QStringLiteral("/")}) {
        for (const auto& args : cases) {
            std::vector<std::string> bytes;
            for (const QString& a : args) bytes.push_back(Bytes(a));
            std::vector<std::string> want;
            for (const QString& line : HandOffLines(QStringList(args.begin(), args.end()), dir)) want.push_back(Bytes(line));
            EXPECT_EQ(platform::HandOffLineBytes(bytes, Bytes(dir)), std::optional(want))
                << QStringList(args.begin(), args.end()).join('|').toStdString() << " in " << dir.toStdString();
        }
    }
    // Escapes that would make a NUL or bytes that are not UTF-8 go to the player.
    EXPECT_EQ(platform::HandOffLineBytes({"file:///a%00b.mp3"}, "/"), std::nullopt);
    EXPECT_EQ(platform::HandOffLineBytes({"/a.mp3", "file:///caf%E9.mp3"}, "/"), std::nullopt);
}

// Starts that race each other (a desktop opening a selection while the user starts the
// player again) each land their own hand-off: each waits until the running copy has
// taken the one before, none replaces another, and every one ends with 0.
TEST(SecondStart, RacingStartsNeverReplaceOneAnothersHandOff) {
    const QString launcher = QStringLiteral(TINDREL_APP_BUILD_DIR) + "/tindrel";
    TestEnv env;
    ASSERT_TRUE(QFile::copy(launcher, env.appDir() + "/tindrel"));
    int lock = -1;
    ASSERT_EQ(platform::TakeLaunchLock(Bytes(env.appDir() + "/tindrel.lock"), lock, false),
              platform::LaunchLock::Acquired);
    const QString path = env.appDir() + "/command.dat";
    constexpr int kStarts = 21;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(std::make_unique<QProcess>());
        // One of them a selection of three files, the others one file each.
        QStringList args{QString("/music/%1.mp3").arg(i)};
        if (i == 7) args << "/music/7b.mp3" << "/music/7c.mp3";
        starts.back()->start(env.appDir() + "/tindrel", args);
    }
    // The running copy's side: take what comes, a little slowly.
    QStringList taken;
    QDeadlineTimer deadline(30000);
    while (taken.size() < kStarts + 2 && !deadline.hasExpired()) {
        if (const auto lines = TakeHandOffLines(path)) taken << *lines;
        QThread::msleep(5);
    }
    for (auto& p : starts) {
        ASSERT_TRUE(p->waitForFinished(20000)) << "a second start hangs";
        EXPECT_EQ(p->exitCode(), 0);
    }
    QStringList want;
    for (int i = 0; i < kStarts; ++i) want << QString("/music/%1.mp3").arg(i);
    want << "/music/7b.mp3" << "/music/7c.mp3";
    QStringList sorted = taken;
    sorted.sort();
    want.sort();
    EXPECT_EQ(sorted, want) << "lost or doubled hand-offs";
    // The selection arrived as one hand-off, in its order.
    const qsizetype at = taken.indexOf("/music/7.mp3");
    ASSERT_GE(at, 0);
    EXPECT_EQ(taken.mid(at, 3), QStringList({"/music/7.mp3", "/music/7b.mp3", "/music/7c.mp3"}));
    EXPECT_EQ(QDir(env.appDir()).entryList(QDir::Files | QDir::Hidden), QStringList({"tindrel", "tindrel.lock"}))
        << "something was left";
    ::close(lock);
}

}  // namespace
