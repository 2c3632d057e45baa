/*
 * Merges the ID3v1 record with the richer tag, for display and for the information dialog, and
 * writes edits back. Both views follow one rule: the ID3v1 text wins unless it is blank or a
 * shortened form of the richer text. A field has to go through Id3v1FieldText before that
 * comparison, which expects trimmed text. When both tags must change, saving edits a copy of the
 * file in memory and replaces the file once.
 */
#include "trackinfo/TrackTags.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ReadFile.h"
#include "trackinfo/Genres.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kId3v1 = QStringLiteral("ID3v1");

// An empty string is blank too; a tab counts as text.
bool isBlank(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    text.truncate(end);
    return text;
}

// The field's raw ID3v1 text, or nothing when the file has no readable ID3v1 tag.
using FieldOf = QString ID3TagRecord::*;

// The cut test holds only for a non-empty rich text, so an ID3v1 text rejected as a cut always has
// a replacement below.
ShownField merged(const std::optional<ID3TagRecord>& id3v1, FieldOf field, const QString& richText,
                  const QString& richSource) {
    if (id3v1) {
        const QString text = Id3v1FieldText((*id3v1).*field);
        if (!isBlank(text) && !IsId3v1CutOf(text, richText)) return {text, kId3v1};
    }
    if (!richText.isEmpty()) return {richText, richSource};
    return {};
}

}  // namespace

QString Id3v1FieldText(const QString& field) {
    return withoutTrailingBlanks(field.left(field.indexOf(QChar(u'\0'))));   // indexOf -1: all of it
}

bool Id3v1FieldWantsRich(const QString& field) {
    const QString text = Id3v1FieldText(field);
    if (isBlank(text)) return true;
    // A NUL shows that the text ended inside the field. The slack of two lets a 30-character cut
    // ending in one or two blanks still count once trimmed to 29 or 28.
    return !field.contains(QChar(u'\0')) && text.size() >= ID3TagRecord::kTitleWidth - 2;
}

bool IsId3v1CutOf(const QString& id3v1Text, const QString& richText) {
    if (richText.isEmpty() || id3v1Text.isEmpty()) return false;
    // The text as an ID3v1 writer would have put it into the code page.
    const QString asAnsi = platform::FromAnsi(platform::ToAnsi(richText));
    if (asAnsi.size() <= ID3TagRecord::kTitleWidth) return false;
    // Both sides are trimmed, so a long text whose 30th character is a blank still matches its
    // 29-character field.
    return withoutTrailingBlanks(asAnsi.left(ID3TagRecord::kTitleWidth)) == id3v1Text;
}

ShownTags MergeShownTags(const std::optional<ID3TagRecord>& id3v1, const std::optional<RichTag>& rich) {
    const RichTagFields f = rich ? rich->fields : RichTagFields{};
    const QString source = rich ? rich->format : QString();
    ShownTags shown;
    shown.title = merged(id3v1, &ID3TagRecord::Title, f.title, source);
    shown.artist = merged(id3v1, &ID3TagRecord::Artist, f.artist, source);
    shown.album = merged(id3v1, &ID3TagRecord::Album, f.album, source);
    if (!f.track.isEmpty()) shown.track = {f.track, source};
    return shown;
}

ShownTags ReadShownTags(const QString& path) {
    // The track number is only in the richer tag: it is always read here (once for a
    // track loaded); titles read it only when needed (TrackTitle).
    return MergeShownTags(ReadID3Tag(path), ReadRichTag(path));
}

QString AlbumLine(const QString& album, const QString& track, bool greek) {
    QString line = !album.trimmed().isEmpty() ? QStringLiteral("Album: ") + album
                   : greek                    ? QStringLiteral("Νέο Album")
                                              : QStringLiteral("New Album");
    bool ok = false;
    const uint number = track.section(u'/', 0, 0).trimmed().toUInt(&ok);
    // "07/12" gives "#7"; "A1" does not parse and "0" is refused, so neither adds anything.
    if (ok && number > 0) line += QStringLiteral("  #") + QString::number(number);
    return line;
}

RichTagFields DialogFields(const ID3TagRecord& id3v1, const std::optional<RichTag>& rich) {
    const RichTagFields r = rich ? rich->fields : RichTagFields{};
    const auto pick = [](const QString& field, const QString& richText) {
        const QString text = Id3v1FieldText(field);
        return !isBlank(text) && !IsId3v1CutOf(text, richText) ? text : richText;
    };
    RichTagFields f;
    f.title = pick(id3v1.Title, r.title);
    f.artist = pick(id3v1.Artist, r.artist);
    f.album = pick(id3v1.Album, r.album);
    // The cut test uses the 30-character width here too: "2004" stays ahead of a richer
    // "2004-05-12", which is only ten characters long.
    f.year = pick(id3v1.Year, r.year);
    f.comment = pick(id3v1.Comment, r.comment);
    const QString genre = GenreName(id3v1.Genre);
    f.genre = genre != QStringLiteral(" ") ? genre : r.genre;
    f.track = r.track;
    return f;
}

bool SaveTrackTags(const QString& path, const ID3TagRecord& id3v1, const RichTagFields& fields) {
    if (!HasId3v1Tagging(path)) return WriteRichTag(path, fields) == RichWrite::Written;
    if (!ReadRichTag(path)) return WriteID3Tag(path, id3v1);   // the designed write

    const QFileInfo info(path);
    // Replacing a file can succeed on the folder's permissions alone, so the file's own are
    // checked first. The owner bit also stops a privileged user, for whom isWritable can be true
    // on a read-only file.
    if (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable()) return false;
    QByteArray bytes;
    {
        QFile file;
        if (!platform::OpenRegularFile(file, path, QIODevice::ReadOnly)) return false;
        bytes = file.readAll();
        // readAll reports no error of its own; a short read written back would truncate the track.
        if (bytes.size() != file.size()) return false;
    }
    switch (EditRichTagBytes(bytes, fields)) {
    case RichWrite::Failed: return false;
    case RichWrite::NoTag: return WriteID3Tag(path, id3v1);
    case RichWrite::Written: break;
    }
    // The ID3v1 block as WriteID3Tag places it: over the old one, else at the end.
    constexpr qsizetype kTag = 128;
    const QByteArray block = ID3TagBlock(id3v1);
    // Done after the richer tag's edit, which may change the length: the block must be the last
    // 128 bytes. In 5000 bytes the mark is looked for at offset 4872.
    if (bytes.size() >= kTag && bytes.mid(bytes.size() - kTag, 3) == "TAG")
        bytes.replace(bytes.size() - kTag, kTag, block);
    else
        bytes += block;
    return platform::WriteFileAtomically(path, bytes, platform::ExistingEntry::FollowLink);
}
