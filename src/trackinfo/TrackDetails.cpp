/*
 * Chooses between two readings of a file: other containers go through their stream header and
 * DetailsOfStream, everything else straight to ReadFrameDetails, whose result is returned
 * unchanged.
 */
#include "trackinfo/TrackDetails.h"

#include <QFileInfo>

namespace {
constexpr qint64 kMinDetailsSize = 256;   // as the frame header reading
}  // namespace

FrameDetails DetailsOfStream(qint64 size, const StreamProperties& p) {
    FrameDetails d;
    d.size = size;
    d.bitrate = QString::number(p.kbps) + QStringLiteral("Kbit");
    d.frequency = QString::number(p.sampleRate / 1000) + QStringLiteral("Khz");
    // Any count but 1 or 2 is printed as a number, so 6 gives "6ch".
    d.mode = p.channels == 1   ? QStringLiteral("mono")
             : p.channels == 2 ? QStringLiteral("stereo")
                               : QString::number(p.channels) + QStringLiteral("ch");
    return d;
}

std::optional<FrameDetails> ReadTrackDetails(const QString& path) {
    if (!IsOtherContainerFile(path)) return ReadFrameDetails(path);
    const qint64 size = QFileInfo(path).size();
    // Checked before the stream header is read, so a tiny file costs no parsing.
    if (size < kMinDetailsSize) return std::nullopt;
    const std::optional<StreamProperties> p = ReadStreamProperties(path);
    if (!p) return std::nullopt;
    return DetailsOfStream(size, *p);
}
