#include "core/HandOff.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>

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

// A huge file (sparse: 4 GiB that take no disk) is read no further than its first
// line's bound: a line within it is taken, a longer one gives nothing; either way the
// file is gone.
TEST(HandOff, AHugeFileIsReadOnlyToItsFirstLine) {
    TestEnv env;
    const QString path = env.appDir() + "/command.dat";
    const qint64 huge = qint64(4) << 30;
    const struct {
        QByteArray start;
        std::optional<QString> line;
    } cases[] = {
        {"/a.mp3\r\n", QString("/a.mp3")},
        {QByteArray(64 * 1024, 'x') + "\n", QString(64 * 1024, 'x')},
        {QByteArray(64 * 1024 + 1, 'x'), std::nullopt},
        {"", std::nullopt},   // zero bytes to the end: no line end in the bound
    };
    for (const auto& c : cases) {
        env.writeFile("app/command.dat", c.start);
        {
            QFile f(path);
            ASSERT_TRUE(f.resize(huge));
        }
        EXPECT_EQ(TakeHandOff(path), c.line) << c.start.left(20).toStdString();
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

// The whole hand-off: a path a line in order, whatever the line ends; the file goes.
TEST(HandOff, TakesEveryLineOfASelection) {
    TestEnv env;
    const QString path = env.appDir() + "/command.dat";
    QByteArray many;
    QStringList thousand;
    for (int i = 0; i < 1000; ++i) {
        thousand << QString("/music/Τραγούδι %1.mp3").arg(i, 4, 10, QChar('0'));
        many += thousand.last().toUtf8() + "\r\n";
    }
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"/a.mp3\r\n", {"/a.mp3"}},
        {"\r\n", {""}},
        {"", {""}},
        {"/a.mp3\r\n/b c.mp3\r\n", {"/a.mp3", "/b c.mp3"}},
        {"/a.mp3\n/b.mp3\r/c.mp3", {"/a.mp3", "/b.mp3", "/c.mp3"}},
        {"--enqueue\r\n/a.mp3\r\n", {"--enqueue", "/a.mp3"}},
        {"/caf\xe9.mp3\r\n/b.mp3\r\n", {"/café.mp3", "/b.mp3"}},   // not UTF-8: the ANSI code page
        {"/a.mp3\r\n" + QByteArray(64 * 1024 + 1, 'x') + "\r\n/b.mp3\r\n", {"/a.mp3", "/b.mp3"}},   // no path is that long
        {many, thousand},
    };
    for (const auto& c : cases) {
        env.writeFile("app/command.dat", c.bytes);
        EXPECT_EQ(TakeHandOffLines(path), std::optional<QStringList>(c.lines)) << c.bytes.left(40).toStdString();
        EXPECT_TRUE(QDir(env.appDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    EXPECT_EQ(TakeHandOffLines(path), std::nullopt);
    // A file whose only line is longer than any path asks nothing (it is not an empty start).
    env.writeFile("app/command.dat", QByteArray(64 * 1024 + 1, 'x') + "\r\n");
    EXPECT_EQ(TakeHandOffLines(path), std::nullopt);
    EXPECT_TRUE(QDir(env.appDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
