#pragma once
// List files: the player's own ".list" format (first line "#EXTM2U"), extended M3U
// ("#EXTM3U"), PLS ("[playlist]") and, for files named ".m3u" or ".m3u8", plain M3U
// without a header (one path a line). An ".m3u8" list is always read as UTF-8. An empty path means the default list,
// AppPath() + "/Default.list". Lists are written in UTF-8 with CR LF line ends,
// through a temporary file renamed over the old one; they are read as UTF-8 when
// valid, otherwise through the ANSI code page, with CR LF, CR or LF line ends, a
// leading UTF-8 byte-order mark skipped. Path lines are resolved as
// listfile::ResolvePath says (file:// URIs, other URIs, paths relative to the list's
// folder). A list is read whole and aside; the playlist is replaced only once all of
// it has been read, so a read that fails leaves the playlist as it was. Entries past
// the playlist's limit (PlaylistStore::kMaxEntries) are not read.

#include <QByteArray>
#include <QString>
#include <QStringList>

class PlaylistStore;
class QIODevice;

QString DefaultListPath();
// Writes the playlist; an empty playlist writes nothing (and is no failure). Returns
// false when the file could not be written (the old file is then untouched).
bool SaveList(const PlaylistStore& store, const QString& path);
// The bytes SaveList writes for the store's display lines and paths (a line's title is
// the line less its number prefix, as PlaylistStore::title takes it); an empty list is
// its header alone.
QByteArray ListFileBytes(const QStringList& lines, const QStringList& paths);
// Replaces the playlist with the file's entries when it is recognised; a missing or
// unrecognised file leaves the playlist as it was. The first line decides the format;
// a file with neither header is read as plain M3U when its name allows
// (ReadPlainM3UList). True when the playlist was replaced by the file's entries.
bool LoadList(PlaylistStore& store, const QString& path);
// True when the file was recognised and read; false leaves the playlist untouched.
// Title lines and path lines alternate after the header ("#EXTM2U": the title is
// what follows the first ":", "#EXTM3U": the first ","); a title line left without
// its path line at the end is dropped.
bool ReadM3UList(PlaylistStore& store, const QString& path);
// The same from an open device; listPath is the list's own path (its folder is the
// base of relative path lines).
bool ReadM3UList(PlaylistStore& store, QIODevice& device, const QString& listPath);
// A plain M3U list: only for a file named ".m3u" or ".m3u8" (letter case ignored);
// each line that is not blank and does not begin with "#" (after blanks) is a path,
// blanks around it removed and resolved as listfile::ResolvePath says; its title is
// the file name less its last extension (the file is not read). False, and the
// playlist untouched, for another name, a file holding a NUL byte (no text) or one
// with no path line.
bool ReadPlainM3UList(PlaylistStore& store, const QString& path);
bool ReadPlainM3UList(PlaylistStore& store, QIODevice& device, const QString& listPath);
// Keys "File1", "File2", ... of the section "playlist" up to the first missing one,
// each with "Title" + i ("~~~~" when missing).
bool ReadPLSList(PlaylistStore& store, const QString& path);
