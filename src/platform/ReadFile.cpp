// Non-blocking, bounded reads over POSIX.

#include "platform/ReadFile.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;

// A kind that cuts reads its first bytes only; the others refuse a larger file whole.
bool cuts(InputFile kind) {
    return kind == InputFile::List || kind == InputFile::HandOff || kind == InputFile::HandOffList;
}

// The descriptor of a regular file opened for reading without waiting, or -1.
int openRegular(const QString& path, struct stat& st, bool followLink = true) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) return -1;   // a NUL would name another file
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

qint64 InputFileLimit(InputFile kind) {
    switch (kind) {
    case InputFile::Settings: return 1 * kMiB;
    case InputFile::Records: return 64 * kKiB;
    case InputFile::SkinColors: return 1 * kMiB;
    // 32,767 entries of 4 KiB each: a title line and a path line as long as the
    // longest path the system allows, with room to spare for keys and comments.
    case InputFile::List: return 32767 * 4 * kKiB;
    // The longest line taken (64 KiB) and its line end.
    case InputFile::HandOff: return 64 * kKiB + 2;
    // A path a line for as many entries as the playlist holds.
    case InputFile::HandOffList: return 32767 * 4 * kKiB;
    // A system's mimeinfo.cache lists every installed type: tens of KiB.
    case InputFile::DesktopFile: return 4 * kMiB;
    }
    return 0;
}

std::optional<QByteArray> ReadInputFile(const QString& path, InputFile kind) {
    struct stat st {};
    const int fd = openRegular(path, st, kind != InputFile::HandOff && kind != InputFile::HandOffList);
    if (fd < 0) return std::nullopt;
    const qint64 limit = InputFileLimit(kind);
    if (!cuts(kind) && st.st_size > limit) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte more than the limit tells a file that grew past it since the fstat.
    const qint64 wanted = cuts(kind) ? limit : limit + 1;
    QByteArray bytes;
    bytes.resize(qsizetype(std::min<qint64>(std::max<qint64>(st.st_size, 0), wanted)));
    qint64 have = 0;
    bool ok = true;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= wanted) break;
            // The file is longer than it was: room for more, up to the bound.
            bytes.resize(qsizetype(std::min<qint64>(wanted, std::max<qint64>(have * 2, 64 * kKiB))));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        have += n;
    }
    ::close(fd);
    if (!ok || (!cuts(kind) && have > limit)) return std::nullopt;
    bytes.truncate(qsizetype(have));
    return bytes;
}

bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    struct stat st {};
    const int fd = openRegular(path, st);
    if (fd < 0) return false;
    // Reads of a regular file never wait; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace platform
