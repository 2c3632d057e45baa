// File existence and atomic replacement over POSIX.
//
// The replacement is written with plain system calls, not through QSaveFile: that
// buffers a small write and, when the flush at its commit fails (ENOSPC), renames the
// cut or empty temporary over the real file all the same.

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeName(const QString& path) { return QFile::encodeName(path); }

bool holdsNul(const QString& path) { return path.contains(QChar(u'\0')); }

// Makes the folder's entry for the renamed file durable; a failure here does not undo
// the replacement, which has already happened.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

thread_local QString lastWriteFailure;

// Records why writing path failed (errno as the failing call left it); returns false.
bool failed(const QString& path, int error) {
    lastWriteFailure = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    return false;
}

// Writes all of bytes to fd, a short write continued; false (errno set) on any error.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {   // no progress and no error: the disk takes nothing more
            errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Makes the file's data durable; a sync the file system does not offer is no failure.
bool syncFile(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        return errno == EINVAL || errno == EROFS;   // a special file system without syncs
    }
    return true;
}

// The hidden temporary name beside target that the writer uses: "." + name + "." +
// a random part + ".tmp".
QString temporaryNameFor(const QString& folder, const QString& fileName) {
    return folder + QStringLiteral("/.") + fileName + u'.' +
           QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp");
}

}  // namespace

namespace platform {

bool FileExists(const QString& path) {
    if (path.isEmpty() || holdsNul(path)) return false;
    struct stat st {};
    // A link counts by what it points to.
    return ::stat(nativeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EntryExists(const QString& path) {
    if (path.isEmpty() || holdsNul(path)) return false;
    struct stat st {};
    return ::lstat(nativeName(path).constData(), &st) == 0;
}

QString LastWriteFailure() { return lastWriteFailure; }

bool SyncToDisk(const QFileDevice& file) {
    const int fd = file.handle();
    return fd >= 0 && syncFile(fd);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, ExistingEntry existing) {
    if (path.isEmpty() || holdsNul(path)) return failed(path, EINVAL);
    QString target = path;
    struct stat old {};
    bool hadOld = ::lstat(nativeName(target).constData(), &old) == 0;
    if (hadOld && S_ISLNK(old.st_mode) && existing == ExistingEntry::FollowLink) {
        // A link that leads nowhere is replaced like any other.
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty()) {
            target = resolved;
            hadOld = ::lstat(nativeName(target).constData(), &old) == 0;
        }
    }
    if (hadOld) {
        if (S_ISDIR(old.st_mode)) return failed(path, EISDIR);   // never replace a folder
        const bool fileOrLink = S_ISREG(old.st_mode) || S_ISLNK(old.st_mode);
        if (!fileOrLink && existing != ExistingEntry::ReplaceAnyButFolder) return failed(path, EEXIST);   // a FIFO, a device
    }
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString finalName = folder + u'/' + info.fileName();

    // The new file is made under a name of our own, never one that is there already
    // and never through a link; the rename then replaces the entry at the final name
    // itself.
    QString temporary;
    QByteArray temporaryName;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryNameFor(folder, info.fileName());
        temporaryName = nativeName(temporary);
        fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return failed(path, errno);
    }
    if (fd < 0) return failed(path, EEXIST);

    // Each write, the sync and the close are checked: a file system may report a full
    // disk or a lost write at any of them. The replacement keeps the permissions of the
    // file it replaces.
    bool ok = writeAll(fd, bytes);
    if (ok && hadOld && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok) ok = syncFile(fd);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporaryName.constData(), nativeName(finalName).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporaryName.constData());
        return failed(path, error);
    }
    syncFolder(nativeName(folder));
    return true;
}

int RemoveStaleTemporaries(const QString& folder, const QStringList& names) {
    // "." name "." random ".tmp", with six more characters after it where an earlier
    // version's writer (QSaveFile) had to fall back to a named temporary file of its own.
    static const QRegularExpression temporary(QStringLiteral("^\\.(.+)\\.[0-9a-z]+\\.tmp(\\.[A-Za-z0-9]{6})?$"));
    static const QRegularExpression claimed(QStringLiteral("^(command\\.dat)\\.taken-[0-9]+$"));
    int removed = 0;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QRegularExpressionMatch match = temporary.match(entry);
        if (!match.hasMatch()) match = claimed.match(entry);
        if (!match.hasMatch()) continue;
        if (!names.isEmpty() && !names.contains(match.captured(1))) continue;
        const QString path = dir.filePath(entry);
        struct stat st {};
        // Only files (or links) of the writer's own: a folder of that name stays.
        if (::lstat(nativeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(nativeName(path).constData()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
