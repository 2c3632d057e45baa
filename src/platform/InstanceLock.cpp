#include "platform/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {
int heldFd = -1;
}

LockResult AcquireInstanceLock(const QString& path) {
    if (heldFd >= 0) return LockResult::Acquired;
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return LockResult::Unavailable;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? LockResult::HeldByOther : LockResult::Unavailable;
    }
    heldFd = fd;
    return LockResult::Acquired;
}

void ReleaseInstanceLock() {
    if (heldFd < 0) return;
    ::flock(heldFd, LOCK_UN);
    ::close(heldFd);
    heldFd = -1;
}

}  // namespace platform
