#pragma once
// The single-instance test: an exclusive advisory lock (flock) on a lock file. The
// first process to take it is the running copy and keeps it until it ends (the
// kernel drops the lock with the process, so a crash never leaves a stale lock).

#include <QString>

namespace platform {

enum class LockResult {
    Acquired,      // this process is the only copy
    HeldByOther,   // another running process holds the lock
    Unavailable,   // the lock file could not be opened (unwritable folder, ...)
};

// Opens (creating it when missing) the lock file at path and tries to lock it without
// waiting. On Acquired the file stays open, and locked, until ReleaseInstanceLock or
// the end of the process. Only one lock per process is held; a second call on success
// keeps the first lock and returns Acquired. A lock the launcher took and handed over
// (SecondStart.h) is adopted instead of opening the file again.
LockResult AcquireInstanceLock(const QString& path);
void ReleaseInstanceLock();

}  // namespace platform
