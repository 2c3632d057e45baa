#include "trackinfo/RichTag.h"

#include "trackinfo/ID3Tag.h"
#include "platform/Files.h"
#include "platform/ReadFile.h"

#include <QFile>
#include <QFileInfo>

#include <taglib/apetag.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tiostream.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The largest file whose tag is written (the whole file is held in memory while the
// new one is made): beyond it a save fails and the file is left alone.
constexpr qint64 kMaxWrittenFile = qint64(2) * 1024 * 1024 * 1024 - 1;

// A read-only TagLib stream over a regular file already opened by the platform's
// reader, so that a FIFO or a device is never opened and nothing is ever written.
class ReadOnlyFileStream : public TagLib::IOStream {
public:
    explicit ReadOnlyFileStream(QFile& file) : file_(file), name_(QFile::encodeName(file.fileName())) {}
    TagLib::FileName name() const override { return name_.constData(); }
    TagLib::ByteVector readBlock(unsigned long length) override {
        if (length == 0) return TagLib::ByteVector();
        const qint64 left = std::max<qint64>(0, file_.size() - file_.pos());
        const qint64 want = std::min<qint64>(qint64(length), left);
        TagLib::ByteVector block(static_cast<unsigned int>(want), '\0');
        const qint64 got = want > 0 ? file_.read(block.data(), want) : 0;
        block.resize(static_cast<unsigned int>(std::max<qint64>(0, got)));
        return block;
    }
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return file_.isOpen(); }
    void seek(long offset, Position p) override {
        qint64 at = offset;
        if (p == Current) at += file_.pos();
        else if (p == End) at += file_.size();
        file_.seek(std::max<qint64>(0, at));
    }
    long tell() const override { return long(file_.pos()); }
    long length() override { return long(file_.size()); }
    void truncate(long) override {}

private:
    QFile& file_;
    QByteArray name_;
};

// ASF (WMA) is not read through TagLib: its reader takes memory by the header's object
// count, hundreds of megabytes for a few damaged bytes. A WMA file keeps the designed
// reading (ID3v1, frame header details).
enum class Container { Unknown, Mpeg, Flac, OggVorbis, OggOpus, OggFlac, Mp4, Wav };

// The bytes an ID3v2 tag at the start takes (header, body, footer), or 0.
qint64 id3v2Bytes(const QByteArray& head) {
    if (head.size() < 10 || !head.startsWith("ID3")) return 0;
    const auto b = [&head](int i) { return static_cast<unsigned char>(head[i]); };
    if (b(3) < 2 || b(3) > 4 || ((b(6) | b(7) | b(8) | b(9)) & 0x80)) return 0;
    const qint64 body = qint64(b(6)) << 21 | qint64(b(7)) << 14 | qint64(b(8)) << 7 | b(9);
    return 10 + body + ((b(5) & 0x10) ? 10 : 0);
}

// The container by its first bytes: `head` is the file's start and `afterId3` the bytes
// right after an ID3v2 tag at its start (empty when it has none). Ogg streams are told
// by the first packet of their first page.
Container containerOf(const QByteArray& head, const QByteArray& afterId3) {
    if (head.startsWith("fLaC") || afterId3.startsWith("fLaC")) return Container::Flac;
    if (head.startsWith("OggS")) {
        if (head.contains("OpusHead")) return Container::OggOpus;
        if (head.contains("\x01vorbis")) return Container::OggVorbis;
        if (head.contains("\x7f" "FLAC")) return Container::OggFlac;
        return Container::Unknown;
    }
    if (head.size() >= 8 && head.mid(4, 4) == "ftyp") return Container::Mp4;
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") return Container::Wav;
    return Container::Mpeg;   // MPEG audio, or a file of unknown kind read as one
}

// The first bytes that tell the container (and, for an ID3v2 tag, those after it).
constexpr qint64 kHeadBytes = 512;

Container containerOf(TagLib::IOStream& stream) {
    stream.seek(0);
    const TagLib::ByteVector h = stream.readBlock(kHeadBytes);
    const QByteArray head(h.data(), int(h.size()));
    QByteArray after;
    if (const qint64 skip = id3v2Bytes(head); skip > 0 && skip < stream.length()) {
        stream.seek(long(skip));
        const TagLib::ByteVector a = stream.readBlock(4);
        after = QByteArray(a.data(), int(a.size()));
    }
    stream.seek(0);
    return containerOf(head, after);
}

// Whether every box of an MP4 file, from begin to end of the stream, lies inside its
// parent, and every chunk offset table ("stco", "co64") of its sample tables holds no
// more entries than its box has room for. A save moves the media data and rewrites
// every offset of those tables; TagLib walks a table by the count it claims, so a
// damaged count (billions of entries in a few bytes) holds the save for minutes. Such
// a file is not written. Depth: containers nest a few levels; deeper is taken as damage.
bool Mp4BoxesFit(TagLib::IOStream& stream, long long begin, long long end, int depth) {
    if (depth > 8) return false;
    long long at = begin;
    while (end - at >= 8) {
        stream.seek(long(at));
        const TagLib::ByteVector h = stream.readBlock(8);
        if (h.size() < 8) return false;
        long long size = h.toUInt(0U, true);
        long long header = 8;
        if (size == 1) {
            const TagLib::ByteVector large = stream.readBlock(8);
            if (large.size() < 8) return false;
            size = large.toLongLong(true);
            header = 16;
        } else if (size == 0) {
            size = end - at;   // to the end of its parent
        }
        if (size < header || size > end - at) return false;
        const TagLib::ByteVector type = h.mid(4, 4);
        if (type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "stbl") {
            if (!Mp4BoxesFit(stream, at + header, at + size, depth + 1)) return false;
        } else if (type == "stco" || type == "co64") {
            stream.seek(long(at + header));
            const TagLib::ByteVector table = stream.readBlock(8);   // version and flags, count
            if (table.size() < 8) return false;
            const long long entry = type == "stco" ? 4 : 8;
            if (header + 8 + (long long)table.toUInt(4U, true) * entry > size) return false;
        }
        at += size;
    }
    return true;
}

QString fromTag(const TagLib::String& s) {
    QString text = QString::fromStdWString(s.toWString());
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0) text.truncate(nul);
    return text.trimmed();
}

TagLib::String toTag(const QString& text) { return TagLib::String(text.toStdWString()); }

// The comment of an ID3v2 tag: its first COMM frame without a description (comments
// with one, such as players' own data, are not the user's comment).
TagLib::ID3v2::CommentsFrame* plainComment(TagLib::ID3v2::Tag& tag) {
    for (TagLib::ID3v2::Frame* f : tag.frameList("COMM")) {
        auto* c = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(f);
        if (c && c->description().isEmpty()) return c;
    }
    return nullptr;
}

QString commentOf(TagLib::Tag& tag) {
    if (auto* id3 = dynamic_cast<TagLib::ID3v2::Tag*>(&tag)) {
        const TagLib::ID3v2::CommentsFrame* c = plainComment(*id3);
        return c ? fromTag(c->text()) : QString();
    }
    return fromTag(tag.comment());
}

QString trackOf(TagLib::Tag& tag) {
    if (auto* id3 = dynamic_cast<TagLib::ID3v2::Tag*>(&tag)) {
        const TagLib::ID3v2::FrameList frames = id3->frameList("TRCK");
        return frames.isEmpty() ? QString() : fromTag(frames.front()->toString());
    }
    if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(&tag)) {
        const TagLib::Ogg::FieldListMap& fields = xiph->fieldListMap();
        const auto it = fields.find("TRACKNUMBER");
        if (it != fields.end() && !it->second.isEmpty()) return fromTag(it->second.front());
        return QString();
    }
    return tag.track() ? QString::number(tag.track()) : QString();
}

RichTagFields fieldsOf(TagLib::Tag& tag) {
    RichTagFields f;
    f.title = fromTag(tag.title());
    f.artist = fromTag(tag.artist());
    f.album = fromTag(tag.album());
    f.year = tag.year() ? QString::number(tag.year()) : QString();
    f.comment = commentOf(tag);
    f.genre = fromTag(tag.genre());
    f.track = trackOf(tag);
    return f;
}

std::optional<RichTag> tagFrom(TagLib::Tag* tag, const QString& format) {
    if (!tag || tag->isEmpty()) return std::nullopt;
    return RichTag{format, fieldsOf(*tag)};
}

QString id3v2Format(TagLib::ID3v2::Tag* tag) {
    const unsigned version = tag && tag->header() ? tag->header()->majorVersion() : 4;
    return QStringLiteral("ID3v2.%1").arg(version);
}

// The richest tag of the file behind the stream.
std::optional<RichTag> readRich(TagLib::IOStream& stream) {
    using namespace TagLib;
    switch (containerOf(stream)) {
    case Container::Mpeg: {
        MPEG::File file(&stream, ID3v2::FrameFactory::instance(), false);
        if (!file.isValid()) return std::nullopt;
        if (file.hasID3v2Tag())
            if (auto t = tagFrom(file.ID3v2Tag(), id3v2Format(file.ID3v2Tag()))) return t;
        if (file.hasAPETag()) return tagFrom(file.APETag(), QStringLiteral("APE"));
        return std::nullopt;
    }
    case Container::Flac: {
        FLAC::File file(&stream, ID3v2::FrameFactory::instance(), false);
        if (!file.isValid()) return std::nullopt;
        if (file.hasXiphComment())
            if (auto t = tagFrom(file.xiphComment(), QStringLiteral("Vorbis comment"))) return t;
        if (file.hasID3v2Tag()) return tagFrom(file.ID3v2Tag(), id3v2Format(file.ID3v2Tag()));
        return std::nullopt;
    }
    case Container::OggVorbis: {
        Ogg::Vorbis::File file(&stream, false);
        return file.isValid() ? tagFrom(file.tag(), QStringLiteral("Vorbis comment")) : std::nullopt;
    }
    case Container::OggOpus: {
        Ogg::Opus::File file(&stream, false);
        return file.isValid() ? tagFrom(file.tag(), QStringLiteral("Vorbis comment")) : std::nullopt;
    }
    case Container::OggFlac: {
        Ogg::FLAC::File file(&stream, false);
        return file.isValid() ? tagFrom(file.tag(), QStringLiteral("Vorbis comment")) : std::nullopt;
    }
    case Container::Mp4: {
        MP4::File file(&stream, false);
        return file.isValid() ? tagFrom(file.tag(), QStringLiteral("MP4")) : std::nullopt;
    }
    case Container::Wav: {
        RIFF::WAV::File file(&stream, false);
        if (!file.isValid()) return std::nullopt;
        if (file.hasID3v2Tag())
            if (auto t = tagFrom(file.ID3v2Tag(), id3v2Format(file.ID3v2Tag()))) return t;
        if (file.hasInfoTag()) return tagFrom(file.InfoTag(), QStringLiteral("RIFF INFO"));
        return std::nullopt;
    }
    case Container::Unknown: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<StreamProperties> propertiesOf(const TagLib::AudioProperties* p) {
    if (!p || p->sampleRate() <= 0) return std::nullopt;
    return StreamProperties{p->bitrate(), p->sampleRate(), p->channels()};
}

std::optional<StreamProperties> readProperties(TagLib::IOStream& stream) {
    using namespace TagLib;
    switch (containerOf(stream)) {
    case Container::Flac: {
        FLAC::File file(&stream, ID3v2::FrameFactory::instance(), true);
        return file.isValid() ? propertiesOf(file.audioProperties()) : std::nullopt;
    }
    case Container::OggVorbis: {
        Ogg::Vorbis::File file(&stream, true);
        return file.isValid() ? propertiesOf(file.audioProperties()) : std::nullopt;
    }
    case Container::OggOpus: {
        Ogg::Opus::File file(&stream, true);
        if (!file.isValid()) return std::nullopt;
        // Opus always decodes at 48 kHz; the header's rate is only the input's.
        auto p = propertiesOf(file.audioProperties());
        if (p) p->sampleRate = 48000;
        return p;
    }
    case Container::OggFlac: {
        Ogg::FLAC::File file(&stream, true);
        return file.isValid() ? propertiesOf(file.audioProperties()) : std::nullopt;
    }
    case Container::Mp4: {
        MP4::File file(&stream, true);
        return file.isValid() ? propertiesOf(file.audioProperties()) : std::nullopt;
    }
    case Container::Mpeg:
    case Container::Wav:
    case Container::Unknown: return std::nullopt;
    }
    return std::nullopt;
}

template <typename Read>
auto overFile(const QString& path, Read read) -> decltype(read(std::declval<TagLib::IOStream&>())) {
    QFile file;
    if (!platform::OpenRegularFile(file, path, QIODevice::ReadOnly)) return std::nullopt;
    ReadOnlyFileStream stream(file);
    return read(stream);
}

// TagLib's stream over bytes in memory, with an insert that holds to the bytes there
// are: TagLib's own moves a negative length when the span to replace runs past the end
// (a tag whose header claims more than the file holds), a crash where memory is
// concerned. The span is cut to the end instead, as a file stream's insert does.
class BytesStream : public TagLib::ByteVectorStream {
public:
    using TagLib::ByteVectorStream::ByteVectorStream;
    void insert(const TagLib::ByteVector& bytes, unsigned long start = 0, unsigned long replace = 0) override {
        TagLib::ByteVector& all = *data();
        const unsigned long size = all.size();
        start = std::min(start, size);
        replace = std::min(replace, size - start);
        TagLib::ByteVector out = all.mid(0, static_cast<unsigned int>(start));
        out.append(bytes);
        out.append(all.mid(static_cast<unsigned int>(start + replace)));
        all = out;
        seek(long(start + bytes.size()));
    }
};

template <typename Read>
auto overBytes(const QByteArray& bytes, Read read) -> decltype(read(std::declval<TagLib::IOStream&>())) {
    TagLib::ByteVector data(bytes.constData(), static_cast<unsigned int>(bytes.size()));
    BytesStream stream(data);
    return read(stream);
}

// --- writing -----------------------------------------------------------------------

// Sets the generic fields of a tag that differ from what it holds now.
void putFields(TagLib::Tag& tag, const RichTagFields& f) {
    const RichTagFields now = fieldsOf(tag);
    if (f.title != now.title) tag.setTitle(toTag(f.title));
    if (f.artist != now.artist) tag.setArtist(toTag(f.artist));
    if (f.album != now.album) tag.setAlbum(toTag(f.album));
    if (f.year != now.year) tag.setYear(f.year.trimmed().toUInt());
    if (f.genre != now.genre) tag.setGenre(toTag(f.genre));
    if (f.comment != now.comment) {
        if (auto* id3 = dynamic_cast<TagLib::ID3v2::Tag*>(&tag)) {
            // Only the plain comment: comments with a description or in other
            // languages stay as they are.
            TagLib::ID3v2::CommentsFrame* c = plainComment(*id3);
            if (f.comment.isEmpty()) {
                if (c) id3->removeFrame(c);
            } else if (c) {
                c->setText(toTag(f.comment));
            } else {
                auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
                frame->setLanguage("eng");
                frame->setText(toTag(f.comment));
                id3->addFrame(frame);
            }
        } else {
            tag.setComment(toTag(f.comment));
        }
    }
}

TagLib::ID3v2::Version versionOf(TagLib::ID3v2::Tag* tag) {
    return tag && tag->header() && tag->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
}

// Edits the tag of the file behind the stream; NoTag when it has none this writes.
RichWrite editRich(TagLib::IOStream& stream, const RichTagFields& f) {
    using namespace TagLib;
    const auto saved = [](bool ok) { return ok ? RichWrite::Written : RichWrite::Failed; };
    switch (containerOf(stream)) {
    case Container::Mpeg: {
        MPEG::File file(&stream, ID3v2::FrameFactory::instance(), false);
        if (!file.isValid()) return RichWrite::NoTag;
        int tags = 0;
        if (file.hasID3v2Tag() && !file.ID3v2Tag()->isEmpty()) tags |= MPEG::File::ID3v2;
        if (file.hasAPETag() && !file.APETag()->isEmpty()) tags |= MPEG::File::APE;
        if (!tags) return RichWrite::NoTag;
        const ID3v2::Version version = versionOf(file.ID3v2Tag());
        if (tags & MPEG::File::ID3v2) putFields(*file.ID3v2Tag(), f);
        if (tags & MPEG::File::APE) putFields(*file.APETag(), f);
        return saved(file.save(tags, File::StripNone, version, File::DoNotDuplicate));
    }
    case Container::Flac: {
        FLAC::File file(&stream, ID3v2::FrameFactory::instance(), false);
        if (!file.isValid()) return RichWrite::Failed;
        putFields(*file.xiphComment(true), f);
        return saved(file.save());
    }
    case Container::OggVorbis: {
        Ogg::Vorbis::File file(&stream, false);
        if (!file.isValid()) return RichWrite::Failed;
        putFields(*file.tag(), f);
        return saved(file.save());
    }
    case Container::OggOpus: {
        Ogg::Opus::File file(&stream, false);
        if (!file.isValid()) return RichWrite::Failed;
        putFields(*file.tag(), f);
        return saved(file.save());
    }
    case Container::OggFlac: {
        Ogg::FLAC::File file(&stream, false);
        if (!file.isValid()) return RichWrite::Failed;
        putFields(*file.tag(), f);
        return saved(file.save());
    }
    case Container::Mp4: {
        if (!Mp4BoxesFit(stream, 0, stream.length(), 0)) return RichWrite::Failed;
        MP4::File file(&stream, false);
        if (!file.isValid()) return RichWrite::Failed;
        putFields(*file.tag(), f);
        return saved(file.save());
    }
    case Container::Wav: {
        RIFF::WAV::File file(&stream, false);
        if (!file.isValid()) return RichWrite::Failed;
        const bool info = file.hasInfoTag() && !file.hasID3v2Tag();
        if (info) putFields(*file.InfoTag(), f);
        else putFields(*file.ID3v2Tag(), f);
        const ID3v2::Version version = versionOf(file.ID3v2Tag());
        return saved(file.save(info ? RIFF::WAV::File::Info : RIFF::WAV::File::ID3v2, File::StripNone, version));
    }
    case Container::Unknown: return RichWrite::Failed;
    }
    return RichWrite::Failed;
}

}  // namespace

std::optional<RichTag> ReadRichTag(const QString& path) { return overFile(path, readRich); }
std::optional<RichTag> ReadRichTagBytes(const QByteArray& bytes) { return overBytes(bytes, readRich); }

bool IsOtherContainerFile(const QString& path) {
    QFile file;
    if (!platform::OpenRegularFile(file, path, QIODevice::ReadOnly)) return false;
    ReadOnlyFileStream stream(file);
    switch (containerOf(stream)) {
    case Container::Flac:
    case Container::OggVorbis:
    case Container::OggOpus:
    case Container::OggFlac:
    case Container::Mp4:
    case Container::Unknown: return true;   // Unknown: an Ogg stream of another codec
    case Container::Mpeg:
    case Container::Wav: return false;
    }
    return false;
}

std::optional<StreamProperties> ReadStreamProperties(const QString& path) { return overFile(path, readProperties); }
std::optional<StreamProperties> ReadStreamPropertiesBytes(const QByteArray& bytes) {
    return overBytes(bytes, readProperties);
}

bool HasId3v1Tagging(const QString& path) {
    QFile file;
    if (!platform::OpenRegularFile(file, path, QIODevice::ReadOnly)) return true;
    ReadOnlyFileStream stream(file);
    const Container c = containerOf(stream);
    return c == Container::Mpeg || c == Container::Wav;
}

RichWrite EditRichTagBytes(QByteArray& bytes, const RichTagFields& fields) {
    TagLib::ByteVector data(bytes.constData(), static_cast<unsigned int>(bytes.size()));
    BytesStream stream(data);
    const RichWrite result = editRich(stream, fields);
    if (result != RichWrite::Written) return result;
    const TagLib::ByteVector* out = stream.data();
    QByteArray written(out->data(), int(out->size()));
    // A damaged tag can be saved in a form that does not read back as asked: then the
    // write counts as failed and the caller leaves the file as it was.
    const std::optional<RichTag> again = ReadRichTagBytes(written);
    const RichTagFields got = again ? again->fields : RichTagFields{};
    if (got.title != fields.title.trimmed() || got.artist != fields.artist.trimmed() ||
        got.album != fields.album.trimmed())
        return RichWrite::Failed;
    bytes = written;
    return result;
}

RichWrite WriteRichTag(const QString& path, const RichTagFields& fields) {
    const QFileInfo info(path);
    if (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable())
        return RichWrite::Failed;
    const std::optional<QByteArray> old = [&]() -> std::optional<QByteArray> {
        QFile file;
        if (!platform::OpenRegularFile(file, path, QIODevice::ReadOnly)) return std::nullopt;
        if (file.size() > kMaxWrittenFile) return std::nullopt;
        QByteArray all = file.readAll();
        if (all.size() != file.size()) return std::nullopt;
        return all;
    }();
    if (!old) return RichWrite::Failed;
    QByteArray bytes = *old;
    const RichWrite result = EditRichTagBytes(bytes, fields);
    if (result != RichWrite::Written) return result;
    if (bytes == *old) return RichWrite::Written;
    return platform::WriteFileAtomically(path, bytes, platform::ExistingEntry::FollowLink) ? RichWrite::Written
                                                                                         : RichWrite::Failed;
}
