#pragma once
// What the player shows of a file's tags: the ID3v1 tag first, as designed, and the
// richer tag (RichTag.h) filling in a field where the file has no ID3v1 tag, its ID3v1
// field is blank, or the field is the 30-byte cut of the richer tag's longer text.

#include "trackinfo/ID3Tag.h"
#include "trackinfo/RichTag.h"

#include <QString>
#include <optional>

// One shown field and the tag it comes from: "ID3v1", a RichTag format ("ID3v2.4",
// "Vorbis comment", ...), or empty when neither tag gives it.
struct ShownField {
    QString text;
    QString source;
};

struct ShownTags {
    ShownField title, artist, album, track;
};

// An ID3v1 field as the player shows it: cut before its first NUL, trailing blanks
// removed, leading blanks kept.
QString Id3v1FieldText(const QString& field);

// The title, artist, album and track number of a file as shown; the richer tag is read
// only when an ID3v1 field leaves room for it. Never fails: an unreadable file gives
// empty fields.
ShownTags ReadShownTags(const QString& path);
// The same from the tags already read.
ShownTags MergeShownTags(const std::optional<ID3TagRecord>& id3v1, const std::optional<RichTag>& rich);
// Whether an ID3v1 field leaves room for the richer tag: blank, or long enough to be a
// cut (no NUL in it and at least 28 characters before its trailing blanks).
bool Id3v1FieldWantsRich(const QString& field);
// Whether the ID3v1 field text (as Id3v1FieldText gives it) is the cut of the richer
// text: the richer text, through the code page, is longer than the field's width and
// its first 30 characters, trailing blanks removed, are the field.
bool IsId3v1CutOf(const QString& id3v1Text, const QString& richText);

// The main window's album line: "Album: " + album, or "Νέο Album" (Greek) / "New Album"
// when the album is blank; a track number from the tag follows after two blanks as
// "#" and its part before any "/" ("3/12" gives "#3"), when that part is a number.
QString AlbumLine(const QString& album, const QString& track, bool greek);

// The fields the track information dialog shows for a file with ID3v1 tagging (an MP3
// or WAV file): each ID3v1 field first, the richer tag's where the ID3v1 field is blank or its
// cut; the genre is the ID3v1 genre's name, or the richer tag's when the ID3v1 genre
// names none (a blank, code 126 and above).
RichTagFields DialogFields(const ID3TagRecord& id3v1, const std::optional<RichTag>& rich);

// The dialog's Save. A file of ID3v1 tagging (HasId3v1Tagging) gets the ID3v1 record by
// WriteID3Tag as designed when it has no richer tag; with an ID3v2 or APE tag the same
// fields go there too, and both are written at once: the file's new bytes are made in
// memory (the ID3v1 block placed as WriteID3Tag places it) and replace the file whole.
// Any other file gets its own tag (WriteRichTag). False on any failure, the file then
// byte for byte as it was; a file its owner may not write is never written.
bool SaveTrackTags(const QString& path, const ID3TagRecord& id3v1, const RichTagFields& fields);
