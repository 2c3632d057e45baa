#pragma once
// Directory listings behind the options menu's dynamic entries. Plain functions on
// folders; no menu involved.

#include <QString>
#include <QStringList>

// The skins under skinDir: the names of its plain folders (folders whose name does not
// begin with "."; a folder reached through a link counts), sorted by name. Empty when
// skinDir does not exist.
QStringList SkinFolderNames(const QString& skinDir);

// The saved lists in listsDir: the names (with extension) of its files matching
// "*.list", letter case ignored, hidden files included, sorted by name.
QStringList SavedListFiles(const QString& listsDir);
