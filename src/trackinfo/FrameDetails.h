#pragma once
// The bitrate, sampling frequency and channel mode decoded from the bytes at offsets
// 2 and 3 of a file, by fixed tables (not the MPEG standard's; see the tables).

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

// The details of a file, reading at most two bytes. Nothing for a file shorter than
// 256 bytes or one that cannot be opened (a missing file is not created), and for
// anything but a regular file (a FIFO or a device is never opened).
std::optional<FrameDetails> ReadFrameDetails(const QString& path);
