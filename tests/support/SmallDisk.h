#pragma once
// A small file system of its own for one test (a tmpfs, mounted by a test that runs as
// root), filled to any point: full before a write, room for part of one, no directory
// entry left. Writers are tried against it as against a real full disk: the kernel
// refuses their writes with ENOSPC exactly where a disk would.
//
// The mount is undone when the object goes, also when the test failed half-way (a
// lazy unmount when something still holds a file there). Where mounting is not
// permitted (no root, a container without the right), mounted() is false and the
// test skips:
//
//     SmallDisk disk(folder, 1 << 20);
//     if (!disk.mounted()) GTEST_SKIP() << disk.why();

#include <QString>
#include <QStringList>

class SmallDisk {
public:
    static constexpr qint64 kBlock = 4096;   // the unit a tmpfs counts its room in

    // Mounts a tmpfs of bytes (rounded up to whole blocks) at folder (made when
    // missing); entries > 0 limits how many files and folders it can hold.
    SmallDisk(const QString& folder, qint64 bytes, int entries = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString folder() const { return folder_; }

    // Fills the disk with a hidden file of its own so that exactly blocks blocks stay
    // free (0: full). False when that cannot be reached (more asked than there is).
    bool leaveFree(qint64 blocks);
    // Takes every free directory entry with empty files of its own (the disk must
    // have been mounted with an entry limit). False when it could not.
    bool useAllEntries();
    // Gives back all the room and the entries leaveFree and useAllEntries took.
    void release();
    qint64 freeBlocks() const;

    // The entries of folder that are not the disk's own fillers, sorted.
    QStringList entriesBesideFillers(const QString& folder) const;

private:
    QString folder_;
    QString why_;
    bool mounted_ = false;
    int entryFillers_ = 0;
};
