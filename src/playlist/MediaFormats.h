#pragma once
// Which files the player offers and takes: the extensions of the ADD FILE dialog's
// "Music" filter, and what a folder's add leaves out. Plain code, no window; safe to
// call from any thread.

#include <QString>
#include <QStringList>

// The extensions the player plays (audio, then video), without the dot.
const QStringList& PlayedExtensions();
// The "Music" filter's patterns: "*.mp3;*.flac;..." for every played extension.
QString MusicPatterns();

// Whether the file is plainly not something to play, by its name as the shared MIME
// database knows it: a picture (cover.jpg), a text file (notes.txt, a .nfo, .log, .ini),
// a cue sheet, or a playlist (.m3u, .m3u8, .pls, .xspf and the player's own .list). A
// name it also knows as a playable type (.ts) is kept; one it does not know at all is
// judged by the file's first bytes (text is left out), and kept when they tell nothing.
bool IsPlainlyNotPlayable(const QString& path);
// The paths less those that are plainly not playable, in their order.
QStringList WithoutUnplayable(const QStringList& paths);
