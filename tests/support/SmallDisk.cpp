/*
 * Mounts a tmpfs of a set size and uses it up with files of its own: one filler takes blocks,
 * numbered empty ones take inodes. The methods that fill, measure or empty the disk check mounted_
 * first, so that a failed mount leaves the plain folder beneath untouched. entryFillers_ counts
 * the numbered files, which lets release() remove them by name.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const QString kFiller = QStringLiteral(".small-disk-filler");
const QString kEntryFiller = QStringLiteral(".small-disk-entry-");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }
}  // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes, int entries) : folder_(QDir(folder).absolutePath()) {
    if (!QDir().mkpath(folder_)) {
        why_ = QStringLiteral("cannot make ") + folder_;
        return;
    }
    // Rounds up: 4097 bytes give (4097 + 4095) / 4096 = 2 blocks.
    const qint64 blocks = (bytes + kBlock - 1) / kBlock;
    QByteArray options = "size=" + QByteArray::number(blocks * kBlock) + ",mode=0755";
    if (entries > 0) options += ",nr_inodes=" + QByteArray::number(entries);
    if (::mount("tmpfs", Native(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        why_ = QStringLiteral("a small disk cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (!mounted_) return;
    // Lazily when a file there is still open (a program a failed test left running).
    if (::umount2(Native(folder_).constData(), 0) != 0) ::umount2(Native(folder_).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeBlocks() const {
    struct statvfs st {};
    if (!mounted_ || ::statvfs(Native(folder_).constData(), &st) != 0) return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize) / kBlock;
}

bool SmallDisk::leaveFree(qint64 blocks) {
    if (!mounted_ || blocks < 0) return false;
    const QByteArray filler = Native(folder_ + u'/' + kFiller);
    // The filler needs an entry itself, so a test that wants both calls this before
    // useAllEntries().
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Start from the room without the filler, then take all of it but blocks.
    bool ok = ::ftruncate(fd, 0) == 0;
    const qint64 take = freeBlocks() - blocks;
    if (ok && take < 0) ok = false;
    // fallocate takes real blocks, where growing the file with ftruncate would leave a hole that
    // uses none. With 60 blocks free and 2 asked for, it takes 58.
    if (ok && take > 0) ok = ::fallocate(fd, 0, 0, take * kBlock) == 0;
    ::close(fd);
    return ok && freeBlocks() == blocks;
}

bool SmallDisk::useAllEntries() {
    if (!mounted_) return false;
    for (;;) {
        const QByteArray name = Native(folder_ + u'/' + kEntryFiller + QString::number(entryFillers_));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // ENOSPC is the goal here, but it counts only with at least one filler made, now or by an
        // earlier call.
        if (fd < 0) return errno == ENOSPC && entryFillers_ > 0;
        ::close(fd);
        if (++entryFillers_ > 100000) return false;   // no entry limit: it would never end
    }
}

void SmallDisk::release() {
    if (!mounted_) return;
    ::unlink(Native(folder_ + u'/' + kFiller).constData());
    // Three fillers go as 2, 1, 0. The count ends at 0, so the next useAllEntries() starts its
    // names afresh.
    for (; entryFillers_ > 0; --entryFillers_)
        ::unlink(Native(folder_ + u'/' + kEntryFiller + QString::number(entryFillers_ - 1)).constData());
}

QStringList SmallDisk::entriesBesideFillers(const QString& folder) const {
    // Hidden and System also list what a writer may leave behind, such as dot files and broken
    // links.
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.removeIf([](const QString& name) { return name == kFiller || name.startsWith(kEntryFiller); });
    entries.sort();
    return entries;
}
