#pragma once
// File-system questions the player asks, and the one way it replaces a file.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QFileDevice;

namespace platform {
// True when path names an existing file that is not a folder (hidden files count). A
// link counts by what it points to; a path holding a NUL names no file.
bool FileExists(const QString& path);
// True when anything at all stands at path (a link itself, a FIFO, a folder...).
bool EntryExists(const QString& path);

// What becomes of an entry that already stands at the name being written.
enum class ExistingEntry {
    // A regular file is replaced; a link is replaced by the file, never written
    // through; a folder, a FIFO or a device is left alone and the write refused.
    ReplaceLink,
    // As ReplaceLink, but a link is followed: the regular file it points to is
    // replaced, the link stays (the user's own settings file kept elsewhere).
    FollowLink,
    // Anything but a folder is replaced: a FIFO or a device planted there goes too.
    ReplaceAnyButFolder,
};

// Writes bytes to a new hidden file beside path, makes it durable (fsync) and renames
// it over path, then makes the folder's entry durable, so a crash, a kill or a full
// disk never leaves a half-written file. Every step's result is checked (each write,
// the sync, the close): the rename happens only once all of the bytes are on the disk.
// A replaced file keeps its permissions. Returns false on failure (the old file is
// then untouched and nothing is left behind; LastWriteFailure says why).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes,
                         ExistingEntry existing = ExistingEntry::ReplaceLink);

// Makes what was written to the open file durable (fsync); false when the disk
// reports a lost write (an I/O error, no room after all). A file system without syncs
// is no failure.
bool SyncToDisk(const QFileDevice& file);

// Why the last WriteFileAtomically of this thread that failed did ("PATH: No space
// left on device"); empty before any failure.
QString LastWriteFailure();

// Removes what earlier runs of WriteFileAtomically and of the hand-off left in folder
// when they were killed half-way: hidden temporary files named "." + a file's name +
// "." + a random part + ".tmp" (and the temporary an earlier version made beside such
// a name), and claimed hand-off files ("command.dat.taken-" + a process number), for
// the names given (every name when names is empty). Nothing else is touched. Only the
// copy that holds the instance lock may call it. Returns the number of files removed.
int RemoveStaleTemporaries(const QString& folder, const QStringList& names = {});
}  // namespace platform
