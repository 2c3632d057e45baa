// FileExists over the kinds of directory entries, and WriteFileAtomically: content,
// permissions kept, planted links replaced (followed only when asked), and a failed
// write (a file-size limit, a small disk filled to each point of a save, a failing
// sync) leaving the old file and no temporary behind; the removal of stale temporaries.

#include "FailingSync.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FilesTest : public ::testing::Test {
protected:
    TestEnv env;
    QStringList folderEntries() const {
        return QDir(env.root() + "/w").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(FilesTest, FileExistsForFilesOnly) {
    const QString plain = env.writeFile("a.mp3", "x");
    const QString hidden = env.writeFile(".hidden.mp3", "x");
    const QString locked = env.writeFile("locked.mp3", "x");
    ::chmod(QFile::encodeName(locked).constData(), 0);
    const QString empty = env.writeFile("empty.mp3", "");
    QDir(env.root()).mkdir("folder.mp3");
    QFile::link(plain, env.root() + "/link.mp3");
    QFile::link(env.root() + "/gone.mp3", env.root() + "/dangling.mp3");
    const struct {
        QString path;
        bool exists;
    } cases[] = {
        {plain, true},
        {hidden, true},
        {locked, true},
        {empty, true},
        {env.root() + "/link.mp3", true},
        {env.root() + "/folder.mp3", false},
        {env.root() + "/dangling.mp3", false},
        {env.root() + "/missing.mp3", false},
        {QString(), false},
        {QString::fromUtf8("/"), false},
        {plain + QChar(u'\0') + "/etc/passwd", false},   // a NUL names no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(platform::FileExists(c.path), c.exists);
    }
}

TEST_F(FilesTest, WritesNewAndReplacesOldKeepingPermissions) {
    const QString path = env.root() + "/w/list.txt";
    QDir(env.root()).mkdir("w");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "first"));
    EXPECT_EQ(ReadAll(path), "first");

    ::chmod(QFile::encodeName(path).constData(), 0640);
    ASSERT_TRUE(platform::WriteFileAtomically(path, "second, longer"));
    EXPECT_EQ(ReadAll(path), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_TRUE(platform::WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadAll(path), "");
    EXPECT_EQ(folderEntries(), QStringList{"list.txt"}) << "no temporary left";
}

// Asked to follow links (the settings file), the file a link points to is replaced
// and the link stays.
TEST_F(FilesTest, ReplacingThroughALinkKeepsTheLink) {
    QDir(env.root()).mkdir("w");
    const QString target = env.writeFile("real.txt", "old");
    const QString link = env.root() + "/w/link.txt";
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(platform::WriteFileAtomically(link, "new", platform::ExistingEntry::FollowLink));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), "new");
}

// A link planted where the player writes its own files (a skin archive can carry one)
// is replaced by the file; what it pointed to is never written. A FIFO or a device is
// left alone, unless the name is one that anything may be planted at (command.dat).
TEST_F(FilesTest, APlantedEntryIsReplacedNeverWrittenThrough) {
    QDir(env.root()).mkdir("w");
    const QString userFile = env.writeFile("mine.txt", "the user's own");
    const struct {
        const char* name;
        QString pointsAt;   // a link to this, or a FIFO when empty
        platform::ExistingEntry existing;
        bool written;
    } cases[] = {
        {"link.list", userFile, platform::ExistingEntry::ReplaceLink, true},
        {"dangling.list", env.root() + "/nowhere", platform::ExistingEntry::ReplaceLink, true},
        {"zero.dat", "/dev/zero", platform::ExistingEntry::ReplaceLink, true},
        {"device.dat", "/dev/null", platform::ExistingEntry::FollowLink, false},
        {"fifo.list", QString(), platform::ExistingEntry::ReplaceLink, false},
        {"command.dat", userFile, platform::ExistingEntry::ReplaceAnyButFolder, true},
        {"command.dat", QString(), platform::ExistingEntry::ReplaceAnyButFolder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = env.root() + "/w/" + c.name;
        const QByteArray name = QFile::encodeName(path);
        ::unlink(name.constData());
        const bool planted = c.pointsAt.isEmpty() ? ::mkfifo(name.constData(), 0644) == 0 : QFile::link(c.pointsAt, path);
        ASSERT_TRUE(planted);
        EXPECT_EQ(platform::WriteFileAtomically(path, "written", c.existing), c.written);
        const QFileInfo info(path);
        EXPECT_EQ(info.isFile() && !info.isSymLink(), c.written);
        if (c.written) {
            EXPECT_EQ(ReadAll(path), "written");
        }
        EXPECT_EQ(ReadAll(userFile), "the user's own");
    }
    EXPECT_FALSE(platform::WriteFileAtomically(env.root() + "/w/a" + QChar(u'\0') + "b", "x")) << "a NUL names no file";
}

// The temporary files of writes that were killed half-way go at the next start; other
// files, even hidden ones or ones that look alike, stay.
TEST_F(FilesTest, RemovesOnlyTheWritersStaleTemporaries) {
    QDir(env.root()).mkdir("w");
    const QStringList stale = {".Default.list.k3j5h2.tmp", ".Data.dat.0.tmp", ".command.dat.zz9.tmp",
                               ".Default.list.k3j5h2.tmp.aB3xY9", "command.dat.taken-4242"};
    const QStringList kept = {"Default.list", ".Default.list.bak", "Default.list.backup", ".Other.list.abc.tmp",
                              ".Default.list.ABC.tmp", "command.dat.taken-", ".hidden", "notes.tmp"};
    for (const QString& name : stale + kept) env.writeFile("w/" + name, "x");
    EXPECT_EQ(platform::RemoveStaleTemporaries(env.root() + "/w", {"Default.list", "Data.dat", "command.dat"}),
              stale.size());
    QStringList left = folderEntries();
    QStringList wanted = kept;
    left.sort();
    wanted.sort();
    EXPECT_EQ(left, wanted);
}

TEST_F(FilesTest, FailuresLeaveTheOldFile) {
    QDir(env.root()).mkdir("w");
    const QString path = env.writeFile("w/data.bin", "old contents");
    EXPECT_FALSE(platform::WriteFileAtomically(env.root() + "/nofolder/x.txt", "x"));
    EXPECT_FALSE(platform::WriteFileAtomically(env.root() + "/w", "x")) << "a folder is never replaced";
    EXPECT_FALSE(platform::WriteFileAtomically(QString(), "x"));

    // A write that runs out of room (the file-size limit stands in for a full disk).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = platform::WriteFileAtomically(path, QByteArray(64 * 1024, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(folderEntries(), QStringList{"data.bin"}) << "no temporary left";
}

// A small disk filled to each point of a save: the old file stays byte for byte and
// the call says it failed, whether the room ran out before the first byte, in the
// middle, at the last byte, for the file's entry or at the sync; with the room there,
// the new file is written (so the cases above did reach the write).
TEST_F(FilesTest, AFullDiskLeavesTheOldFileWhole) {
    SmallDisk disk(env.root() + "/w", 64 * SmallDisk::kBlock, 32);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QByteArray old = "[Tindrel]\nLANGUAGE=False\nTop=240\nLeft=240\n" + QByteArray(160, 'o');
    const struct {
        const char* name;
        qint64 freeBlocks;   // -1: as much as the disk has
        bool noEntryLeft;
        int syncError;
        qsizetype size;      // of the new contents
        bool written;
    } cases[] = {
        {"full before the write", 0, false, 0, 300, false},
        {"full before a write of several blocks", 0, false, 0, 20000, false},
        {"room for part of it", 1, false, 0, 10000, false},
        {"room for all but its last byte", 2, false, 0, 2 * SmallDisk::kBlock + 1, false},
        {"no entry left for the new file", -1, true, 0, 300, false},
        {"room for all but the sync", -1, false, EIO, 300, false},
        {"no room at the sync", -1, false, ENOSPC, 300, false},
        {"exactly the room", 2, false, 0, 2 * SmallDisk::kBlock, true},
        {"room for all of it", 3, false, 0, 2 * SmallDisk::kBlock + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk.release();
        const QString path = env.root() + "/w/Tindrel.ini";
        QFile::remove(path);
        ASSERT_EQ(env.writeFile("w/Tindrel.ini", old), path);
        if (c.freeBlocks >= 0) {
            ASSERT_TRUE(disk.leaveFree(c.freeBlocks)) << disk.freeBlocks() << " blocks free";
        }
        if (c.noEntryLeft) {
            ASSERT_TRUE(disk.useAllEntries());
        }
        const QByteArray contents(c.size, 'n');
        std::optional<FailingSync> failingSync;
        if (c.syncError) failingSync.emplace(c.syncError);
        const bool result = platform::WriteFileAtomically(path, contents, platform::ExistingEntry::FollowLink);
        failingSync.reset();
        EXPECT_EQ(result, c.written);
        const QByteArray now = ReadAll(path);
        if (c.written) {
            EXPECT_TRUE(now == contents) << now.size() << " bytes";
        } else {
            EXPECT_TRUE(now == old) << now.size() << " bytes: " << now.left(40).constData();
        }
        EXPECT_EQ(disk.entriesBesideFillers(env.root() + "/w"), QStringList{"Tindrel.ini"}) << "no temporary left";
        if (!c.written) {
            EXPECT_TRUE(platform::LastWriteFailure().startsWith(path + ": ")) << platform::LastWriteFailure().toStdString();
        }
    }
}

}  // namespace
