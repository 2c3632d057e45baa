#pragma once
// The files of one folder as AddFolder appends them. Plain file-system listing; no
// window involved. Safe to call from any thread.

#include <QString>
#include <QStringList>

#include <vector>

// The order in which a file manager shows these file names: letter case ignored, digit
// runs by their value ("track2" before "track10"), the locale's alphabet; names the
// collation ranks equal (letter case alone) by their code points, and equal names in
// their given order. The indexes of names, first to last.
std::vector<qsizetype> FileNameOrder(const QStringList& names);

// folder with "/" appended unless it already ends with one ("/" stays "/").
QString WithTrailingSlash(const QString& folder);

// The full paths (WithTrailingSlash(folder) + name) of the folder's regular files,
// hidden ones (names beginning with ".") included and links to files counted;
// sub-folders are neither listed nor descended into, and sockets, pipes, devices and
// broken links are left out. Sorted by name as a file manager shows them
// (FileNameOrder). (The file system's own order is arbitrary on Linux.) Empty when the
// folder does not exist or cannot be read.
QStringList FolderFiles(const QString& folder);
