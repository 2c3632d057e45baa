// The end of a session: SIGTERM (logout), SIGINT (Ctrl+C) and SIGHUP (a closed
// terminal) run the player's normal exit, so the playlist, Data.dat and the settings
// are written and the program ends with status 0. The real program is run from a
// private application folder; the catcher itself is also driven in this process.

#include "platform/ExitSignals.h"

#include "TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <signal.h>

namespace {

const QString kAppBuild = QStringLiteral(TINDREL_APP_BUILD_DIR);

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
    }
    return true;
}

// Waits, handling events, until done() holds or ms have passed.
template <typename Done>
bool WaitFor(Done done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

struct SignalCase {
    int signalNumber;
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class ExitSignalOfProgram : public ::testing::TestWithParam<SignalCase> {
protected:
    TestEnv env;
    QString app() const { return env.appDir(); }
};

TEST_P(ExitSignalOfProgram, WritesTheListDataAndSettingsAndEndsWithZero) {
    // The program files of the application folder (not what a run left there) and the skins.
    const QString program = app() + "/tindrel";
    for (const QFileInfo& f : QDir(kAppBuild).entryInfoList(QDir::Files | QDir::Executable))
        ASSERT_TRUE(QFile::copy(f.filePath(), app() + "/" + f.fileName())) << f.filePath().toStdString();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << kAppBuild.toStdString();
    ASSERT_TRUE(CopyTree(kAppBuild + "/skin", app() + "/skin"));
    const QString first = TestEnv::media("tone-5s.mp3"), second = TestEnv::media("tone-60s.mp3");
    ASSERT_TRUE(QFileInfo::exists(first) && QFileInfo::exists(second));
    // Written with LF line ends: the player writes CR LF, so a rewrite shows.
    env.writeFile("app/Default.list", ("#EXTM2U\n#EXTINF:one\n" + first + "\n#EXTINF:two\n" + second + "\n").toUtf8());

    QProcess p;
    env.startProgram(p, program);
    ASSERT_TRUE(p.waitForStarted(10000));

    // The player is up once it has taken a hand-off (its event loop runs). The line
    // names no file, so it only loads the default list again.
    ASSERT_TRUE(env.writeFile("app/command.dat.part", "/no/such/file.mp3\r\n").size() > 0);
    ASSERT_TRUE(QFile::rename(app() + "/command.dat.part", app() + "/command.dat"));
    const bool taken = WaitFor([&] { return !QFileInfo::exists(app() + "/command.dat"); }, 20000);
    if (!taken) p.kill();
    ASSERT_TRUE(taken) << "the player never took the hand-off";

    ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), GetParam().signalNumber), 0);
    const bool ended = p.waitForFinished(5000);
    if (!ended) p.kill();
    ASSERT_TRUE(ended) << "still running 5 s after " << GetParam().name;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "killed by the signal";
    EXPECT_EQ(p.exitCode(), 0);

    const QByteArray list = ReadAll(app() + "/Default.list");
    EXPECT_TRUE(list.startsWith("#EXTM2U\r\n")) << list.constData();
    EXPECT_TRUE(list.contains((first + "\r\n").toUtf8())) << list.constData();
    EXPECT_TRUE(list.contains((second + "\r\n").toUtf8())) << list.constData();
    EXPECT_TRUE(QFileInfo(app() + "/Data.dat").size() > 0);
    const QByteArray ini = ReadAll(env.configDir() + "/Velmoran/Tindrel.ini");
    EXPECT_TRUE(ini.contains("[Tindrel]")) << ini.constData();
    EXPECT_TRUE(ini.contains("Top=")) << ini.constData();
}

INSTANTIATE_TEST_SUITE_P(Signals, ExitSignalOfProgram,
                         ::testing::Values(SignalCase{SIGTERM, "SIGTERM"}, SignalCase{SIGINT, "SIGINT"},
                                           SignalCase{SIGHUP, "SIGHUP"}),
                         [](const auto& info) { return std::string(info.param.name); });

// In this process: a signal raised before the watcher exists waits for it; one that
// comes while a request is still unread ends the process as the signal would.
TEST(ExitSignalWatcher, ReportsASignalRaisedBeforeItExisted) {
    int argc = 1;
    char name[] = "exit-signal-test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ASSERT_TRUE(platform::CatchExitSignals());
    ASSERT_EQ(std::raise(SIGINT), 0);
    platform::ExitSignalWatcher watcher;
    QList<int> got;
    QObject::connect(&watcher, &platform::ExitSignalWatcher::exitRequested, [&](int s) { got << s; });
    EXPECT_TRUE(WaitFor([&] { return !got.isEmpty(); }, 5000));
    EXPECT_EQ(got, QList<int>{SIGINT});
    // Read: the next one is a new request, not the escape.
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_TRUE(WaitFor([&] { return got.size() == 2; }, 5000));
    EXPECT_EQ(got.value(1), SIGHUP);
}

TEST(ExitSignalWatcherDeathTest, ASecondSignalWhileTheFirstIsUnreadEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::CatchExitSignals();
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
