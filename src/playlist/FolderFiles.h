#pragma once
// The files of one folder as AddFolder appends them. Plain file-system listing; no
// window involved. Safe to call from any thread.

#include <QString>
#include <QStringList>

// folder with "/" appended unless it already ends with one ("/" stays "/").
QString WithTrailingSlash(const QString& folder);

// The full paths (WithTrailingSlash(folder) + name) of the folder's regular files,
// hidden ones (names beginning with ".") included and links to files counted;
// sub-folders are neither listed nor descended into, and sockets, pipes, devices and
// broken links are left out. Sorted by name as a file manager shows them: letter case
// ignored, digit runs by their value ("track2" before "track10"), the locale's
// alphabet. (The file system's own order is arbitrary on Linux.) Empty when the
// folder does not exist or cannot be read.
QStringList FolderFiles(const QString& folder);
