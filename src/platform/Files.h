#pragma once
// File-system questions the player asks, over POSIX.
#include <QString>
#include <QByteArray>

namespace platform {
// True when path names an existing file that is not a folder (hidden files count).
bool FileExists(const QString& path);
// Writes bytes to a temporary file in the same folder and renames it over path, so a
// crash or a full disk never leaves a half-written file. Returns false on failure
// (the old file is then untouched).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
}  // namespace platform
