#include "trackinfo/FrameDetails.h"

#include "platform/ReadFile.h"

#include <QFile>

namespace {
// Files shorter than this show no details at all.
constexpr qint64 kMinDetailsSize = 256;
constexpr qint64 kFirstHeaderByte = 2;   // bitrate and frequency; the next byte holds the mode
constexpr int kId3v2HeaderSize = 10;     // also the size of its optional footer
constexpr int kId3v2FooterFlag = 0x10;
constexpr qint64 kTagBlockSize = 4096;
}  // namespace

qint64 AudioDataOffset(const QByteArray& head) {
    if (head.size() < kId3v2HeaderSize || !head.startsWith("ID3")) return 0;
    const auto byte = [&head](int i) { return static_cast<unsigned char>(head[i]); };
    if (byte(3) == 0xFF || byte(4) == 0xFF) return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) {
        if (byte(i) & 0x80) return 0;   // not synchsafe: not a tag header
        size = size << 7 | byte(i);
    }
    const qint64 footer = (byte(5) & kId3v2FooterFlag) ? kId3v2HeaderSize : 0;
    return kId3v2HeaderSize + size + footer;
}

QString BitFieldText(int value, int firstBit, int lastBit, int width, const QString& table) {
    // The arguments are 16-bit numbers with 0 <= firstBit <= lastBit <= 15; any other
    // bit range, or a width below 1, picks no entry.
    if (firstBit < 0 || lastBit > 15 || firstBit > lastBit) return QString();
    const qint64 field = (qint64(value) & ((qint64(2) << lastBit) - 1)) >> firstBit;
    if (width <= 0) return QString();
    const qint64 start = field * width;
    if (start >= table.size()) return QString();
    return table.mid(int(start), width).trimmed();
}

QString FrameDetails::line() const {
    return bitrate + QStringLiteral("  ") + frequency + QStringLiteral("  ") + mode;
}

std::optional<FrameDetails> ReadFrameDetails(const QString& path) {
    // Only regular files: opening a FIFO or a device could block. Unbuffered, so that
    // only the two bytes asked for are read, not a buffer's worth.
    QFile file;
    if (!platform::OpenRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
    FrameDetails d;
    d.size = file.size();
    if (d.size < kMinDetailsSize) return std::nullopt;
    // Most MP3 files begin with an ID3v2 tag, some with several one after another (a
    // tagger that puts its tag in front of an old one; a damaged file may hold thousands);
    // the header bytes are those of the first frame after them, not a tag's own. The
    // tags' heads are read a block at a time.
    qint64 audio = 0;
    QByteArray block;
    qint64 blockAt = 0;
    for (;;) {
        if (audio < blockAt || audio + kId3v2HeaderSize > blockAt + block.size()) {
            if (!file.seek(audio)) break;
            blockAt = audio;
            block = file.read(kTagBlockSize);
        }
        const qint64 tag = AudioDataOffset(block.mid(audio - blockAt, kId3v2HeaderSize));
        if (tag == 0) break;
        audio += tag;
    }
    if (!file.seek(audio + kFirstHeaderByte)) return std::nullopt;
    const QByteArray bytes = file.read(2);
    if (bytes.size() != 2) return std::nullopt;
    const int rateByte = static_cast<unsigned char>(bytes[0]);
    const int modeByte = static_cast<unsigned char>(bytes[1]);
    d.bitrate = BitFieldText(rateByte, 4, 7, 4, QString::fromLatin1(kBitrateTable)) + QStringLiteral("Kbit");
    d.frequency = BitFieldText(rateByte, 2, 3, 3, QString::fromLatin1(kFrequencyTable)) + QStringLiteral("Khz");
    d.mode = BitFieldText(modeByte, 6, 7, 8, QString::fromLatin1(kModeTable));
    return d;
}
