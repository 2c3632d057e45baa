#pragma once
// The command line as the player understands it. Plain text functions; no window.
//
// The command line is the program's arguments joined by single spaces, so a path
// given as one argument (blanks and all) arrives whole and two paths arrive as one
// text that names no file. It is never split into options: the whole text is one path.

#include <QString>
#include <QStringList>
#include <QByteArray>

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

// ---- the hand-off of several files ----
// "tindrel --enqueue PATHS" (the desktop entry's "Add to playlist"): the files are added
// at the end of the list, and what plays goes on.
inline constexpr const char* kEnqueueSwitch = "--enqueue";

// The path an argument names: a file:// URI (with no host or "localhost") becomes its
// path, escapes decoded (clean); another URI stays as it stands; any other text, less
// one leading and one trailing double quote, is a path, made absolute against
// workingDir when relative (clean).
// %XX escapes (two hexadecimal digits) decoded; any other "%" stays as it is.
QByteArray PercentDecoded(const QByteArray& text);

QString ArgumentPath(const QString& argument, const QString& workingDir);

// What a start hands to the running copy, a line each (command.dat, one path a line, as
// the single-path reader reads its first line):
//   - "--enqueue" first: that line, then each further argument's path;
//   - one argument, or arguments whose joined text names an existing file: the one
//     line JoinCommandLine makes (a lone file:// URI: its path);
//   - otherwise each argument's path, in order (a selection of files).
QStringList HandOffLines(const QStringList& arguments, const QString& workingDir);

// What a hand-off's lines ask of the running copy.
struct HandOffRequest {
    enum class Kind {
        CommandLine,   // one line: the designed command line (one path, a switch, or "")
        Replace,       // several paths: they become the list, in order, and the first plays
        Enqueue,       // paths added at the end of the list; nothing is interrupted
    };
    Kind kind = Kind::CommandLine;
    QString text;        // CommandLine: the line
    QStringList paths;   // Replace, Enqueue: the paths (empty lines left out)
};
HandOffRequest ParseHandOffLines(const QStringList& lines);
