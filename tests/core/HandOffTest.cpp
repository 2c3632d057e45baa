#include "core/HandOff.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HandOff, WritesOneLineWithCrLfAndLeavesNoTemporaryFile) {
    TestEnv env;
    const QString path = env.appDir() + "/command.dat";
    ASSERT_TRUE(WriteHandOff(path, "/music/Ωμέγα song.mp3"));
    EXPECT_EQ(ReadAll(path), QString("/music/Ωμέγα song.mp3\r\n").toUtf8());
    EXPECT_EQ(QDir(env.appDir()).entryList(QDir::Files), QStringList{"command.dat"});
    // A later hand-off replaces the earlier one.
    ASSERT_TRUE(WriteHandOff(path, "second"));
    EXPECT_EQ(ReadAll(path), QByteArray("second\r\n"));
}

TEST(HandOff, TakesTheFirstLineAndDeletesTheFile) {
    TestEnv env;
    const QString path = env.appDir() + "/command.dat";
    const struct {
        QByteArray bytes;
        QString line;
    } cases[] = {
        {"/a.mp3\r\n", "/a.mp3"},
        {"/a.mp3\nignored\n", "/a.mp3"},
        {"/a.mp3\rignored", "/a.mp3"},
        {"\r\n", ""},   // a second start without a command line
        {"", ""},
        {"/caf\xe9.mp3\r\n", "/café.mp3"},   // not UTF-8: the ANSI code page
        {"/caf\xc3\xa9.mp3\r\n", "/café.mp3"},
    };
    for (const auto& c : cases) {
        env.writeFile("app/command.dat", c.bytes);
        const auto line = TakeHandOff(path);
        ASSERT_TRUE(line.has_value()) << c.bytes.toStdString();
        EXPECT_EQ(*line, c.line);
        EXPECT_TRUE(QDir(env.appDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(HandOff, NothingWithoutAFile) {
    TestEnv env;
    EXPECT_FALSE(TakeHandOff(env.appDir() + "/command.dat").has_value());
    EXPECT_FALSE(TakeHandOff(QString()).has_value());
}

TEST(HandOff, AnUnwritableFolderFailsCleanly) {
    EXPECT_FALSE(WriteHandOff("/proc/no-such-folder/command.dat", "x"));
}

}  // namespace
