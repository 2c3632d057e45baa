#pragma once
// The result forms of the file dialogs (Module2) as the playlist's dialog procedures
// read them, and the path rules those procedures apply. Plain text handling.
//
// An open dialog answers "path" NUL NUL for one chosen file, or "folder" NUL "name1"
// NUL "name2" ... NUL NUL for several; the empty text when cancelled.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct ChosenFiles {
    QString folder;       // the folder that holds the chosen files (the next LastFileDir)
    QStringList paths;    // the chosen files' full paths, in the dialog's order
};

// AddFiles, steps 3 and 4. One file: folder is its path up to its last "/"; several:
// folder is the head and each name up to the first empty part is joined to it with a
// single "/". Nothing for an empty or blank result.
ChosenFiles ParseOpenResult(const QString& result);

// The text up to, not including, its first NUL; the whole text when it has none.
QString StripAtNul(const QString& text);

// The folder part of a path: up to, not including, its last "/" ("/" for a file in the
// root folder); the empty text when the path has no "/".
QString FolderOf(const QString& path);

// SaveListAs: ".list" appended when the path holds no "." anywhere (folder names
// included).
QString SaveListPath(const QString& chosen);

// A dialog filter as the dialogs take it: pairs of description and pattern, each
// followed by a NUL, and one more NUL at the end.
QString MakeFilter(const QList<QPair<QString, QString>>& pairs);

// The file chooser's name filters for such a filter, one per pair: the description
// with its own "(...)" part, when it ends with one, replaced by the pair's patterns,
// which the chooser reads from there. Patterns are separated by blanks instead of ";",
// and "*.*" (every file) becomes "*", since Linux file names need not hold a ".".
// "List Format(*.list;*.m3u;*.pls)" / "*.list;*.m3u;*.pls" gives
// "List Format(*.list *.m3u *.pls)".
QStringList QtNameFilters(const QString& filter);

// OpenListFile opens only an absolute path (where the design asks for a drive letter).
bool IsAbsoluteListPath(const QString& path);
