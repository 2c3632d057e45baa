#include "trackinfo/ID3Tag.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ReadFile.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

constexpr qint64 kTagSize = 128;

// Field layout inside the 128 bytes: offset and width, in record order.
struct FieldSpan {
    int offset;
    int width;
};
constexpr FieldSpan kTagSpan{0, ID3TagRecord::kTagWidth};
constexpr FieldSpan kTitleSpan{3, ID3TagRecord::kTitleWidth};
constexpr FieldSpan kArtistSpan{33, ID3TagRecord::kArtistWidth};
constexpr FieldSpan kAlbumSpan{63, ID3TagRecord::kAlbumWidth};
constexpr FieldSpan kYearSpan{93, ID3TagRecord::kYearWidth};
constexpr FieldSpan kCommentSpan{97, ID3TagRecord::kCommentWidth};
constexpr FieldSpan kGenreSpan{127, ID3TagRecord::kGenreWidth};

const QByteArray kMarker("TAG", 3);

QString fieldText(const QByteArray& block, FieldSpan span) {
    return platform::FromAnsi(block.mid(span.offset, span.width));
}

// The field's text in the code page, exactly span.width bytes: a character that takes
// no single byte of its own (a surrogate pair, say) must not shift the fields after it.
void putField(QByteArray& block, FieldSpan span, const QString& text) {
    QByteArray bytes = platform::ToAnsi(ID3TagRecord::fit(text, span.width));
    bytes = bytes.left(span.width);
    if (bytes.size() < span.width) bytes.append(span.width - bytes.size(), ' ');
    block.replace(span.offset, span.width, bytes);
}

QByteArray encode(const ID3TagRecord& r) {
    QByteArray block(kTagSize, ' ');
    block.replace(kTagSpan.offset, kTagSpan.width, kMarker);
    putField(block, kTitleSpan, r.Title);
    putField(block, kArtistSpan, r.Artist);
    putField(block, kAlbumSpan, r.Album);
    putField(block, kYearSpan, r.Year);
    putField(block, kCommentSpan, r.Comment);
    block[kGenreSpan.offset] = char(r.genreCode());
    return block;
}

// A file the user marked read-only (no write permission for its owner) is never
// written, even by a user (root) whom the system would let write it.
bool markedReadOnly(const QFileInfo& info) {
    return !(info.permissions() & QFileDevice::WriteOwner);
}

}  // namespace

QString ID3TagRecord::fit(const QString& text, int width) {
    if (width <= 0) return QString();
    if (text.size() >= width) return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

int ID3TagRecord::genreCode() const {
    const QByteArray bytes = platform::ToAnsi(Genre.left(kGenreWidth));
    return bytes.isEmpty() ? ' ' : static_cast<unsigned char>(bytes[0]);
}

void ID3TagRecord::setGenreCode(int code) {
    if (code < 0 || code > 255) return;
    Genre = platform::FromAnsi(QByteArray(1, char(code))).left(kGenreWidth);
}

std::optional<ID3TagRecord> ReadID3Tag(const QString& path) {
    // Only regular files: opening a FIFO or a device could block or never end.
    QFile file;
    if (!platform::OpenRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
    const qint64 size = file.size();
    if (size < kTagSize || !file.seek(size - kTagSize)) return std::nullopt;
    const QByteArray block = file.read(kTagSize);
    file.close();
    if (block.size() != kTagSize) return std::nullopt;   // the file shrank meanwhile

    ID3TagRecord r;
    r.Tag = fieldText(block, kTagSpan);
    if (block.left(kTagSpan.width) != kMarker) return r;   // no tag: the other fields stay blank
    r.Title = fieldText(block, kTitleSpan);
    r.Artist = fieldText(block, kArtistSpan);
    r.Album = fieldText(block, kAlbumSpan);
    r.Year = fieldText(block, kYearSpan);
    r.Comment = fieldText(block, kCommentSpan);
    r.Genre = fieldText(block, kGenreSpan);
    return r;
}

// The file is changed in place: a tag replaces the last 128 bytes or is appended, in a
// single unbuffered write of the whole block, then synced to the disk. In place, not a
// copy of the whole file renamed over it: an overwrite needs no new room at all, and an
// append one block at most, where a copy of a 100 MB song would need 100 MB free. When
// the write fails or falls short (a full disk, a size limit, an I/O error) or the sync
// reports a lost write, the file is put back as it was: an append is cut back to the
// old length, an overwrite gets the old 128 bytes again, and a file this call created
// is removed; the audio before the tag is never written. The length is taken again
// from the open file just before the write, so a file that another program cut short
// meanwhile is left alone rather than extended with a hole and a misplaced tag.
bool WriteID3Tag(const QString& path, ID3TagRecord record) {
    record.Tag = QStringLiteral("TAG");
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    const bool existed = info.exists();
    if (existed && (!info.isFile() || markedReadOnly(info))) return false;

    // Unbuffered: the block goes to the file in one write whose result is known here,
    // and nothing is left in a buffer to be written again when the file is closed. A
    // file made here is made only if it is still missing, so that undoing a failed
    // write never removes a file somebody else has just created.
    QFile file(path);
    const QIODevice::OpenMode mode =
        QIODevice::ReadWrite | QIODevice::Unbuffered | (existed ? QIODevice::OpenMode() : QIODevice::NewOnly);
    if (!file.open(mode)) return false;
    const QByteArray block = encode(record);

    const qint64 size = file.size();
    QByteArray old;
    if (size >= kTagSize && file.seek(size - kTagSize)) {
        old = file.read(kTagSize);
        if (old.size() != kTagSize) old.clear();
    }
    const bool overwrite = old.left(kTagSpan.width) == kMarker;
    const qint64 at = overwrite ? size - kTagSize : size;

    qint64 written = 0;
    bool ok = file.size() == size && file.seek(at);
    if (ok) {
        written = file.write(block);
        ok = written == kTagSize && file.size() == at + kTagSize;
    }
    // The tag is on the disk before the call says it was saved.
    if (ok) ok = platform::SyncToDisk(file);
    if (!ok) {
        if (written > 0 && overwrite) {
            if (file.seek(at)) file.write(old);
        } else if (written > 0 && file.size() > size) {
            file.resize(size);
        }
        platform::SyncToDisk(file);
        file.close();
        if (!existed) QFile::remove(path);
        return false;
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}

QByteArray ID3TagBlock(ID3TagRecord record) {
    record.Tag = QStringLiteral("TAG");
    return encode(record);
}
