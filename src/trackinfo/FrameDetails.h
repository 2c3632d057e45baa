#pragma once
// The bitrate, sampling frequency and channel mode decoded from the bytes at offsets
// 2 and 3 of a file's audio data, by fixed tables (not the MPEG standard's; see the
// tables). The audio data starts at the file's first byte, or right after the ID3v2
// tags when the file begins with one or more, one after another.

#include <QString>
#include <optional>

inline constexpr const char* kBitrateTable = "144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ";
inline constexpr const char* kFrequencyTable = "44 48 32 ?? ";
inline constexpr const char* kModeTable = "stereo  jstereo dualch  mono    ";

// Bits firstBit..lastBit (0 = least significant) of value taken as an unsigned number
// n; the entry of width characters starting at n * width in table, blanks trimmed;
// empty when the entry lies beyond the table's end, and for a bit range outside 0..15
// or a width below 1.
QString BitFieldText(int value, int firstBit, int lastBit, int width, const QString& table);

struct FrameDetails {
    qint64 size = 0;        // file length in bytes
    QString bitrate;        // e.g. "128Kbit"
    QString frequency;      // e.g. "44Khz"
    QString mode;           // e.g. "jstereo"
    // The main window's details line: "128Kbit  44Khz  jstereo".
    QString line() const;
};

// Where the audio data of a file begins, from its first 10 bytes: after the ID3v2 tag
// when they are an ID3v2 header ("ID3", version and revision below FF, flags, a 28-bit
// synchsafe size; the tag is the 10 header bytes, size bytes and, when the footer flag
// is set, a 10-byte footer), otherwise 0 (also when fewer than 10 bytes are given).
qint64 AudioDataOffset(const QByteArray& head);

// The details of a file, reading the heads of its ID3v2 tags and two bytes of its audio
// data.
// Nothing for a file shorter than 256 bytes, for an ID3v2 tag that leaves no two bytes
// after it, for one that cannot be opened (a missing file is not created), and for
// anything but a regular file (a FIFO or a device is never opened).
std::optional<FrameDetails> ReadFrameDetails(const QString& path);
