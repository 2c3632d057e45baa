#pragma once
// The hand-off file "command.dat" in the application folder: a second start of the
// player writes its command line there and ends; the running copy takes the line and
// acts on it. One line, UTF-8, ended by CR LF.
//
// The writer puts the line into a temporary file in the same folder and renames it
// over command.dat, so the reader never sees half a line. The reader first renames
// command.dat to a name of its own and reads that, so a hand-off that arrives while
// the previous one is being acted on is never deleted unread.

#include <QString>
#include <QStringList>
#include <optional>

QString CommandFileName();   // "command.dat"

// Writes line + CR LF to path through a temporary file renamed over it; whatever stands
// at path but a folder (a FIFO, a link) is replaced, never written through. False when
// the file could not be written (nothing is left behind then).
bool WriteHandOff(const QString& path, const QString& line);

// Takes the hand-off: when anything but a folder stands at path, claims it (rename);
// when that is a regular file, reads its first line (without the line end; UTF-8 when
// valid, else the ANSI code page); deletes it and returns the line. Nothing when there
// is no file. A file that cannot be read, whose first line is longer than 64 KiB (only
// that much of the file is ever read), or that is no regular file (a FIFO, a link,
// which is removed and never followed) is deleted and gives nothing, so a broken file
// is never retried forever and the next hand-off finds the name free.
std::optional<QString> TakeHandOff(const QString& path);

// The same hand-off taken whole: every line, one path a line (a start with several
// files, "--enqueue" first when they are added). Lines longer than 64 KiB are left
// out, and so is a line cut short by the file's bound; an empty file gives one empty
// line, as an empty command line does. Nothing when there is no file, no regular file,
// or no line short enough (the file is deleted all the same).
std::optional<QStringList> TakeHandOffLines(const QString& path);
