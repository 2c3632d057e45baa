/*
 * Keeps one process-wide error number that the object sets and clears, and that both replaced
 * functions read afresh on each call.
 */
#include "FailingSync.h"

#include <atomic>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<int> failWith{0};
}  // namespace

FailingSync::FailingSync(int error) { failWith = error; }
FailingSync::~FailingSync() { failWith = 0; }

extern "C" int fsync(int fd) {
    if (const int error = failWith.load()) {
        errno = error;
        return -1;
    }
    // Called by number, as fsync by name would come back here.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    if (const int error = failWith.load()) {
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}
