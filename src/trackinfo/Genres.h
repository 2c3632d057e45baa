#pragma once
// The genre list of the track information dialog: 126 names whose position (0..125)
// is the genre code held in the one-byte Genre field of an ID3v1 tag. The names are
// spelled as they are shown and compared, odd spellings included; the list is never
// sorted, so position and code stay equal.

#include <QString>
#include <QStringList>

inline constexpr int kGenreCount = 126;
// The code Save writes for a text that names no genre: "Other".
inline constexpr int kOtherGenreCode = 12;

// The 126 names in code order.
const QStringList& GenreNames();

// The name for the one-character Genre field: n = its byte in the ANSI code page (255
// for an empty text); the list's entry n when n <= 125, otherwise a single space.
QString GenreName(const QString& code);

// The one-character genre code of the first list entry equal to name (exact, letter
// case counts); "Other" (code 12) when no entry is equal.
QString GenreCode(const QString& name);
