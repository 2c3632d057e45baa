#pragma once
// Reading the files the player takes in (settings, Data.dat, colors.ini, list files,
// command.dat, skin pictures, tags, the desktop's file classes) without ever blocking or swallowing memory. The
// name is opened without waiting (O_NONBLOCK: a FIFO or a device never holds up the
// open) and read only when what was opened is a regular file; a FIFO, a device, a
// folder, a name holding a NUL and a file larger than its kind allows are all missing
// files. A link counts by what it points to, so a link to /dev/zero is missing too.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

class QFile;

namespace platform {

// What a file holds decides how much of it is ever read.
enum class InputFile {
    Settings,     // the settings file: a few keys; larger is missing
    Records,      // Data.dat: five 128-byte records; larger is missing
    SkinColors,   // a skin's colors.ini: fourteen keys; larger is missing
    List,         // a list file: read up to what 32,767 entries need, the rest is cut
    HandOff,      // command.dat: its first line (64 KiB), the rest is cut; a link
                  // there is not followed (it reads as missing)
    HandOffList,  // command.dat whole, one path a line: up to what 32,767 entries
                  // need, the rest is cut; a link is not followed
    DesktopFile,  // a desktop entry, a mimeapps.list or a mimeinfo.cache of the
                  // desktop's: 4 MiB; larger is missing
};

// The most bytes read of a file of that kind.
qint64 InputFileLimit(InputFile kind);

// The file's bytes (all of them, or for a kind that cuts, up to its limit). Nothing
// when the file is missing, is no regular file, cannot be read, or is larger than a
// kind that does not cut allows.
std::optional<QByteArray> ReadInputFile(const QString& path, InputFile kind);

// Opens file (its name is path) for reading the same way, for readers that seek and
// read a few bytes themselves (tags, frame headers, pictures). False, with file left
// closed, for anything but a regular file. mode is ReadOnly, with Unbuffered or not.
bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode = QIODevice::ReadOnly);

}  // namespace platform
