#include "platform/InstanceLock.h"

#include "platform/SecondStart.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {
int heldFd = -1;

// The lock the launcher took for this process (SecondStart.h): the same lock file,
// open and locked, inherited across the exec. A descriptor of any other file is left
// as it is.
bool AdoptInheritedLock(const QByteArray& name) {
    const char* text = std::getenv(kLockFdVariable);
    if (!text) return false;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    ::unsetenv(kLockFdVariable);
    if (end == text || *end != '\0' || fd < 0 || fd > INT_MAX) return false;
    struct stat held {}, named {};
    if (::fstat(int(fd), &held) != 0) return false;
    const bool same = ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    // flock on the open file that holds the lock succeeds again; on any other, not.
    if (!same) return false;
    if (LockFile(int(fd)) != LaunchLock::Acquired) {
        ::close(int(fd));
        return false;
    }
    ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
    heldFd = int(fd);
    return true;
}

}  // namespace

LockResult AcquireInstanceLock(const QString& path) {
    if (heldFd >= 0) return LockResult::Acquired;
    const QByteArray name = path.toLocal8Bit();
    if (AdoptInheritedLock(name)) return LockResult::Acquired;
    int fd = -1;
    switch (TakeLaunchLock(name.toStdString(), fd, false)) {
    case LaunchLock::Acquired: heldFd = fd; return LockResult::Acquired;
    case LaunchLock::HeldByOther: return LockResult::HeldByOther;
    case LaunchLock::Unavailable: break;
    }
    return LockResult::Unavailable;
}

void ReleaseInstanceLock() {
    if (heldFd < 0) return;
    ::flock(heldFd, LOCK_UN);
    ::close(heldFd);
    heldFd = -1;
}

}  // namespace platform
