// A save killed at any moment, then a start: the default list is whole (the old one or
// the new one), and the start leaves no temporary file of any killed write behind,
// while files of the user's that only look alike stay.

#include "platform/Files.h"

#include "TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A default list of n entries, each naming the given file.
QByteArray ListOf(int n, const QString& file) {
    QByteArray text = "#EXTM2U\r\n";
    for (int i = 0; i < n; ++i) text += "#EXTINF:Entry " + QByteArray::number(i) + "\r\n" + file.toUtf8() + "\r\n";
    return text;
}

// Every entry of folder (hidden ones too, and not only files).
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool IsWritersTemporary(const QString& name) {
    return (name.startsWith('.') && (name.endsWith(".tmp") || name.contains(".tmp."))) ||
           name.startsWith("command.dat.taken-");
}

TEST(KilledSave, AStartLeavesNoTemporaryOfAKilledSave) {
    TestEnv env;
    ASSERT_TRUE(env.installProgram());
    const QString song = TestEnv::media("tone-5s.mp3");
    ASSERT_TRUE(QFileInfo::exists(song));
    const QString list = env.appDir() + "/Default.list";
    const QByteArray small = ListOf(3, song), large = ListOf(20000, song);
    ASSERT_TRUE(platform::WriteFileAtomically(list, small));

    // Saves killed at random moments: the list is always one of the two whole texts.
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) platform::WriteFileAtomically(list, i % 2 ? small : large);
        }
        ::usleep(useconds_t(1000 + QRandomGenerator::global()->bounded(30000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const QByteArray now = ReadAll(list);
        ASSERT_TRUE(now == small || now == large) << "round " << round << ": " << now.size() << " bytes";
    }

    // What killed writes of earlier versions and of a second start leave, and files of
    // the user's that only look like them.
    const QStringList stale = {".Default.list.3kq91z.tmp", ".Data.dat.x7.tmp", ".command.dat.ab12.tmp",
                               "command.dat.taken-77777", "Lists/.Saved.list.q1.tmp"};
    const QStringList kept = {"Default.list.backup", ".Default.list.old", "Lists/Saved.list", "Lists/.notes"};
    for (const QString& name : stale + kept) env.writeFile("app/" + name, "x");
    // The settings file kept elsewhere behind a link: the writer's temporaries beside
    // the link and beside the file it points to go, the user's own files there stay.
    const QString dotfiles = env.root() + "/dotfiles";
    const QString settingsLink = env.configDir() + "/Velmoran/Tindrel.ini";
    env.writeFile("dotfiles/Tindrel.ini", "[Tindrel]\nTop=300\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsLink).absolutePath()));
    ASSERT_TRUE(QFile::link(dotfiles + "/Tindrel.ini", settingsLink));
    const QStringList staleSettings = {settingsLink.left(settingsLink.lastIndexOf('/')) + "/.Tindrel.ini.k2.tmp",
                                       dotfiles + "/.Tindrel.ini.q9.tmp"};
    const QStringList keptSettings = {dotfiles + "/.bashrc.q9.tmp", dotfiles + "/.Tindrel.ini.q9.bak"};
    for (const QString& path : staleSettings + keptSettings) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("x") == 1) << path.toStdString();
    }

    // A start of the real program and its exit.
    QProcess p;
    env.startProgram(p, env.appDir() + "/tindrel");
    ASSERT_TRUE(p.waitForStarted(10000));
    // The player is up once it has taken a hand-off; the line names no file.
    ASSERT_TRUE(env.writeFile("app/command.part", "/no/such/file.mp3\r\n").size() > 0);
    ASSERT_TRUE(QFile::rename(env.appDir() + "/command.part", env.appDir() + "/command.dat"));
    QDeadlineTimer deadline(20000);
    while (QFileInfo::exists(env.appDir() + "/command.dat") && !deadline.hasExpired()) QThread::msleep(20);
    const bool taken = !QFileInfo::exists(env.appDir() + "/command.dat");
    ::kill(pid_t(p.processId()), taken ? SIGTERM : SIGKILL);
    ASSERT_TRUE(taken) << "the player never took the hand-off";
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);

    QStringList left = Entries(env.appDir()) + Entries(env.appDir() + "/Lists");
    for (const QString& name : left) EXPECT_FALSE(IsWritersTemporary(name)) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(env.appDir() + "/" + name)) << name.toStdString();
    for (const QString& path : staleSettings) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : keptSettings) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(settingsLink).isSymLink()) << "the settings link was replaced";
    EXPECT_TRUE(ReadAll(dotfiles + "/Tindrel.ini").contains("Top=")) << "the settings went elsewhere";
    const QByteArray saved = ReadAll(list);
    EXPECT_TRUE(saved.startsWith("#EXTM2U\r\n") && saved.endsWith("\r\n")) << saved.left(40).constData();
}

}  // namespace
