#pragma once
// The tags other programs write, read and written through TagLib: ID3v2 (2.2, 2.3 and
// 2.4, text in any of its encodings) and APE in MP3 files, Vorbis comments in FLAC, Ogg
// Vorbis, Ogg FLAC and Opus files, MP4 atoms in M4A files, and the ID3v2 or INFO tag of
// WAV files (WMA files keep ID3v1 alone). ID3v1 is not one of them: it stays the
// player's own byte rules (ID3Tag.h). The container is told by the file's first bytes, never by its name.
// Every reader here opens regular files only and never fails loudly: a file it cannot
// read gives nothing.

#include <QByteArray>
#include <QString>
#include <optional>

// The fields the player shows and edits, as text; empty when the tag has none.
struct RichTagFields {
    QString title, artist, album, year, comment, genre;
    QString track;   // the track number as the tag holds it ("3", "3/12"); empty for none
};

struct RichTag {
    // Where the fields come from: "ID3v2.2", "ID3v2.3", "ID3v2.4", "APE", "Vorbis comment",
    // "MP4" or "RIFF INFO".
    QString format;
    RichTagFields fields;
};

// The richest tag of the file: ID3v2 before APE in an MP3 file, a FLAC file's Vorbis
// comment before an ID3v2 tag. Nothing when the file holds no tag of these formats (an
// empty one counts as none), cannot be opened, or is not a regular file.
std::optional<RichTag> ReadRichTag(const QString& path);
// The same over bytes in memory (a whole file's bytes, or its first part).
std::optional<RichTag> ReadRichTagBytes(const QByteArray& bytes);

// The stream header of a file that is not MPEG audio, as TagLib's audio properties
// give it: bit rate in kbit/s, sampling rate in Hz, channels.
struct StreamProperties {
    int kbps = 0;
    int sampleRate = 0;
    int channels = 0;
};

// Whether the file's first bytes (after an ID3v2 tag, for FLAC) are those of a
// container that is neither MPEG audio nor WAV: FLAC, Ogg or MP4/M4A. Only such a
// file's details come from ReadStreamProperties. False for a file that cannot be read.
bool IsOtherContainerFile(const QString& path);
// The stream header of such a file; nothing when the file is not one, cannot be read,
// or has no sampling rate in its header.
std::optional<StreamProperties> ReadStreamProperties(const QString& path);
std::optional<StreamProperties> ReadStreamPropertiesBytes(const QByteArray& bytes);

// How a write of the richer tag ended.
enum class RichWrite {
    NoTag,     // the file holds no richer tag that this call writes: nothing done
    Written,   // the fields are in the file
    Failed,    // the file could not be written; it is as it was
};

// Puts the fields into the file's own richer tag, changing only the fields whose text
// differs from what the tag holds now; every other frame, atom or comment is kept. For
// an MP3 file the fields go into its ID3v2 and APE tags when it has them and nowhere
// else (no tag is added, none is removed); an ID3v2.2 tag is written as 2.4, a 2.3 tag
// stays 2.3; a WAV file's ID3v2 or INFO chunk likewise. For FLAC, Ogg, Opus and M4A
// files the fields go into their own tag, which is made when missing. The work is done on a copy in the same folder that
// is renamed over the file at the end, so a failed write leaves the file byte for byte
// as it was; a file its owner may not write is never written.
RichWrite WriteRichTag(const QString& path, const RichTagFields& fields);

// The same edit over a whole file's bytes in memory: on Written, bytes are the new file,
// whose tag reads back with the title, artist and album asked for (a save of a damaged
// tag that does not is Failed, and bytes are left as they were).
RichWrite EditRichTagBytes(QByteArray& bytes, const RichTagFields& fields);

// Whether the file's tag is ID3v1 as designed (with its ID3v2, APE or RIFF INFO tag
// when present): MPEG audio, WAV or a file of unknown kind; not FLAC, Ogg or MP4 by
// its first bytes.
bool HasId3v1Tagging(const QString& path);
