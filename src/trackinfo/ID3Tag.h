#pragma once
// ID3v1 tags: the fixed 128-byte block at the end of an MP3 file.

#include <QString>
#include <optional>

// The tag as seven fixed-width text fields. Each field always holds exactly its width
// in characters: set() cuts longer text and pads shorter text with spaces. Text comes
// from and goes to the file through the ANSI code page, byte for character, so every
// byte (the genre code included) survives a read and a write.
struct ID3TagRecord {
    static constexpr int kTagWidth = 3, kTitleWidth = 30, kArtistWidth = 30, kAlbumWidth = 30,
                         kYearWidth = 4, kCommentWidth = 30, kGenreWidth = 1;
    QString Tag = QString(kTagWidth, ' ');
    QString Title = QString(kTitleWidth, ' ');
    QString Artist = QString(kArtistWidth, ' ');
    QString Album = QString(kAlbumWidth, ' ');
    QString Year = QString(kYearWidth, ' ');
    QString Comment = QString(kCommentWidth, ' ');
    QString Genre = QString(kGenreWidth, ' ');   // one character: the genre code's byte

    // Cuts or pads text to width characters.
    static QString fit(const QString& text, int width);
    // The genre code 0..255 (the byte of Genre) and its setter; a code outside 0..255
    // changes nothing.
    int genreCode() const;
    void setGenreCode(int code);
};

// Reads the last 128 bytes of the file. Nothing when the file cannot be opened for
// reading or is shorter than 128 bytes (a missing file is not created). A file
// without the "TAG" marker gives a record whose fields are spaces; Tag keeps the
// three characters read. Zero bytes in fields are kept. Only regular files are read.
std::optional<ID3TagRecord> ReadID3Tag(const QString& path);

// Writes the record as the file's tag: over the old tag when the last 128 bytes begin
// with "TAG", else appended (a missing file is created holding the tag alone). Returns
// false on any failure (read-only: no write permission for the owner, even for root;
// not a regular file; bad path; a write error, a full disk, a failed sync); the file is
// then unchanged: a write that fails halfway is undone. Written in place and synced, so
// a tag over an old one is saved even on a full disk.
bool WriteID3Tag(const QString& path, ID3TagRecord record);

// The 128 bytes WriteID3Tag writes for the record ("TAG" and the fields in the code
// page), for a writer that puts the tag into a file's new bytes in memory.
QByteArray ID3TagBlock(ID3TagRecord record);
