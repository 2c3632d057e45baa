// ReadFrameDetails on any file, and BitFieldText on arguments taken from the input.
#include "FuzzInput.h"
#include "trackinfo/FrameDetails.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzFile("track.mp3", data, size);
    const std::optional<FrameDetails> d = ReadFrameDetails(path);
    // Details from 256 bytes on, none below; the ID3v2 tags in a row at the start must
    // leave the first frame's bytes 2 and 3 inside the file.
    qint64 audio = 0;
    while (audio < qint64(size)) {
        const QByteArray head(reinterpret_cast<const char*>(data) + audio, qMin<qint64>(qint64(size) - audio, 10));
        const qint64 tag = AudioDataOffset(head);
        if (tag == 0) break;
        audio += tag;
    }
    const bool framed = qint64(size) >= audio + 4;
    FuzzCheck(d.has_value() == (size >= 256 && framed), "details from 256 bytes on when the frame is in the file");
    if (d) {
        FuzzCheck(d->size == qint64(size), "the size is the file's");
        FuzzCheck(d->bitrate.endsWith("Kbit") && d->frequency.endsWith("Khz"), "units are added");
    }

    if (size >= 8) {
        auto int16 = [data](size_t at) { return int(int16_t(uint16_t(data[at]) | uint16_t(data[at + 1]) << 8)); };
        const int width = int16(6);
        const QString table = QString::fromLatin1(reinterpret_cast<const char*>(data) + 8, qsizetype(size - 8));
        const QString entry = BitFieldText(int16(0), int16(2), int16(4), width, table);
        FuzzCheck(entry.size() <= qMax(width, 0), "an entry is at most width characters");
    }
    return 0;
}
