#pragma once
// The text layer under the list-file readers and writer: reading a list's lines,
// turning a path line into the path the playlist holds, and writing lines back so
// that they read the same.

#include "platform/TextLines.h"

#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

namespace listfile {
// The bytes of a list file from the device: at most what 32,767 entries need
// (platform::InputFileLimit(InputFile::List)); a file longer than that is cut after
// its last whole line within the bound, so its later entries are not read, as entries
// past the playlist's limit never are. Nothing when the device cannot be read.
std::optional<QByteArray> ReadListBytes(QIODevice& device);
// The list text of those bytes: a leading UTF-8 byte-order mark is skipped; the bytes
// are taken as UTF-8 when valid, otherwise through the ANSI code page. With utf8Only
// (an ".m3u8" list) they are always taken as UTF-8, a malformed sequence becoming
// U+FFFD.
QString ListText(QByteArray bytes, bool utf8Only = false);
// Whether a list of this name is UTF-8 by its name: an ".m3u8" extension, letter case
// ignored.
bool IsUtf8ListName(const QString& listPath);
// Whether a list of this name may be read without a header line, one path a line: an
// ".m3u" or ".m3u8" extension, letter case ignored.
bool IsPlainM3UName(const QString& listPath);
// The first line of the device, trimmed, from a look at its first bytes only (a
// byte-order mark skipped), without consuming them: enough to tell a list's header,
// so that a file that is no list is turned down unread, however long it is.
QString PeekHeader(QIODevice& device);
// Splits text into lines as ReadLines does.
using platform::SplitLines;

// A path line of a list file in listFolder, as the playlist holds it. Trailing blanks
// are removed; a file:// URI (no host or "localhost") becomes its path, escapes
// decoded; any other URI (http://..., a file:// URI naming another host, one whose
// escapes decode to a NUL) stays as it stands; an absolute path stays as it is; any other text is taken relative to
// listFolder. An empty line stays empty.
QString ResolvePath(const QString& line, const QString& listFolder);

// The path as a list file line that ResolvePath gives back unchanged: the path
// itself, or, when it holds a line end or ends in a blank, a file:// URI (a path
// that is not absolute has its line ends turned into blanks instead).
QString PathLine(const QString& path);
// The title as a list file line: line ends become blanks, so the pairs of lines of
// the file stay in step.
QString TitleLine(const QString& title);
}  // namespace listfile
