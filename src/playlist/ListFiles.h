#pragma once
// List files: the player's own ".list" format (first line "#EXTM2U"), extended M3U
// ("#EXTM3U") and PLS ("[playlist]"). An empty path means the default list,
// AppPath() + "/Default.list". Lists are written in UTF-8 with CR LF line ends,
// through a temporary file renamed over the old one; they are read as UTF-8 when
// valid, otherwise through the ANSI code page, with CR LF, CR or LF line ends.

#include <QString>

class PlaylistStore;

QString DefaultListPath();
// Writes the playlist; an empty playlist writes nothing. Returns false when the file
// could not be written (the old file is then untouched).
bool SaveList(const PlaylistStore& store, const QString& path);
// Replaces the playlist with the file's entries when it is recognised; a missing or
// unrecognised file leaves the playlist as it was.
void LoadList(PlaylistStore& store, const QString& path);
// True when the file was recognised and read; false leaves the playlist untouched.
bool ReadM3UList(PlaylistStore& store, const QString& path);
bool ReadPLSList(PlaylistStore& store, const QString& path);
