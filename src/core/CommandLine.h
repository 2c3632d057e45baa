#pragma once
// The command line as the player understands it. Plain text functions; no window.
//
// The command line is the program's arguments joined by single spaces, so a path
// given as one argument (blanks and all) arrives whole and two paths arrive as one
// text that names no file. It is never split into options: the whole text is one path.

#include <QString>
#include <QStringList>

// Joins the arguments (without the program name) by single spaces. When the result,
// less surrounding double quotes, is a relative path naming an existing file under
// workingDir, the absolute path of that file is returned instead, so that a copy of
// the player running in another folder finds it after a hand-off.
QString JoinCommandLine(const QStringList& arguments, const QString& workingDir);

// The path named by a command-line text: less its first character when that is a
// double quote, and less its last character when that is a double quote.
QString CommandLinePath(const QString& text);

// True when the text names no existing file and begins with "-" (after leading
// blanks): the player then starts hidden, as from an autostart entry
// ("tindrel --hidden"). A missing absolute path starts normally.
bool IsHiddenStart(const QString& text);
