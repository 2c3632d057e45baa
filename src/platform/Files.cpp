// File existence and atomic replacement over POSIX and QSaveFile.

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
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

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, ExistingEntry existing) {
    if (path.isEmpty() || holdsNul(path)) return false;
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
        if (S_ISDIR(old.st_mode)) return false;   // never replace a folder
        const bool fileOrLink = S_ISREG(old.st_mode) || S_ISLNK(old.st_mode);
        if (!fileOrLink && existing != ExistingEntry::ReplaceAnyButFolder) return false;   // a FIFO, a device
    }
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString finalName = folder + u'/' + info.fileName();

    // QSaveFile writes under a name of our own (it would follow a link at the final
    // name); the rename then replaces the entry at the final name itself.
    QString temporary;
    for (int attempt = 0; attempt < 16 && temporary.isEmpty(); ++attempt) {
        const QString candidate = temporaryNameFor(folder, info.fileName());
        if (!EntryExists(candidate)) temporary = candidate;
    }
    if (temporary.isEmpty()) return false;
    {
        QSaveFile out(temporary);
        if (!out.open(QIODevice::WriteOnly)) return false;
        if (out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            return false;
        }
        if (!out.commit()) return false;
    }
    const QByteArray temporaryName = nativeName(temporary);
    bool ok = true;
    // The replacement keeps the permissions of the file it replaces.
    if (hadOld && S_ISREG(old.st_mode)) ok = ::chmod(temporaryName.constData(), old.st_mode & 07777) == 0;
    if (ok) ok = ::rename(temporaryName.constData(), nativeName(finalName).constData()) == 0;
    if (!ok) {
        ::unlink(temporaryName.constData());
        return false;
    }
    syncFolder(nativeName(folder));
    return true;
}

int RemoveStaleTemporaries(const QString& folder, const QStringList& names) {
    // "." name "." random ".tmp", with QSaveFile's six characters after it when it
    // had to fall back to a named temporary file of its own.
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
