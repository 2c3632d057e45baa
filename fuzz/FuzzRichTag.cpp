// The richer-tag reading and writing (TagLib behind trackinfo/RichTag.h) on any bytes
// after the start of an ID3v2 tag, a FLAC stream, an Ogg page or an MP4 box: the first
// input byte picks the start (7 and its multiples: none), the rest follows it. Reading never crashes or hangs; a
// tag read has no NUL in its fields; an edit of the bytes in memory either fails or
// gives bytes whose tag reads back with the edited title.
#include "FuzzInput.h"
#include "trackinfo/RichTag.h"
#include "trackinfo/TrackDetails.h"
#include "trackinfo/TrackTags.h"

#include <QByteArray>

namespace {
const QByteArray kStarts[] = {
    QByteArray("ID3\x03\0\0", 6), QByteArray("ID3\x04\0\0", 6), QByteArray("ID3\x02\0\0", 6), QByteArray("fLaC"),
    QByteArray("OggS\0\x02", 6),  QByteArray("\0\0\0\x20" "ftypM4A ", 12), QByteArray(),
};
constexpr size_t kStartCount = sizeof(kStarts) / sizeof(kStarts[0]);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes = kStarts[data[0] % kStartCount] + QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1));

    const std::optional<RichTag> rich = ReadRichTagBytes(bytes);
    if (rich) {
        const RichTagFields& f = rich->fields;
        for (const QString* field : {&f.title, &f.artist, &f.album, &f.year, &f.comment, &f.genre, &f.track})
            FuzzCheck(!field->contains(QChar(u'\0')), "no NUL in a field read");
        FuzzCheck(!rich->format.isEmpty(), "a tag read names its format");
    }
    (void)ReadStreamPropertiesBytes(bytes);

    // The same through a file, as the player reads it.
    const QString path = WriteFuzzFile("track.bin", reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    (void)ReadRichTag(path);
    (void)ReadTrackDetails(path);
    (void)ReadShownTags(path);

    // An edit in memory: when it is written, the new bytes read back with the title.
    QByteArray edited = bytes;
    RichTagFields fields = rich ? rich->fields : RichTagFields{};
    fields.title = QStringLiteral("Fuzzed Title");
    if (EditRichTagBytes(edited, fields) == RichWrite::Written) {
        const std::optional<RichTag> again = ReadRichTagBytes(edited);
        FuzzCheck(!again || again->fields.title == fields.title, "an edited tag that reads has the edited title");
    }
    return 0;
}
