#include "playlist/TrackTitle.h"

#include "common/Globals.h"
#include "trackinfo/ID3Tag.h"
#include "trackinfo/TrackTags.h"

#include <algorithm>

namespace {
// A tag field as a title part: cut before its first NUL, trailing blanks removed,
// leading blanks kept.
QString tagPart(const QString& field) {
    QString text = field.left(field.indexOf(QChar(u'\0')));   // indexOf -1: all of it
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    text.truncate(end);
    return text;
}

// Leading blanks are all that can be left once trailing ones are gone.
bool isBlank(const QString& part) {
    return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c == u' '; });
}

// The text after the last "/" (empty when there is none), less its last extension.
QString fileNameTitle(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QString();
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    return name;
}
}  // namespace

QString TrackTitle(const QString& path, bool greek) {
    const std::optional<ID3TagRecord> tag = ReadID3Tag(path);
    QString artist, title;
    // A full ID3v1 tag names the track alone; the richer tag (ID3v2, APE, Vorbis
    // comment, MP4) is read only when the file has no ID3v1 tag or one of its two
    // fields is blank or may be the 30-byte cut of a longer text.
    if (!tag || Id3v1FieldWantsRich(tag->Artist) || Id3v1FieldWantsRich(tag->Title)) {
        const ShownTags shown = MergeShownTags(tag, ReadRichTag(path));
        artist = shown.artist.text;
        title = shown.title.text;
    } else {
        artist = tagPart(tag->Artist);
        title = tagPart(tag->Title);
    }
    const bool noArtist = isBlank(artist), noTitle = isBlank(title);
    if (noArtist && noTitle) return fileNameTitle(path);

    const QString artistPart = !noArtist ? artist + QLatin1String(" - ")
                               : greek   ? QStringLiteral("Άγνωστος - ")
                                         : QStringLiteral("NEW - ");
    const QString titlePart = !noTitle ? title : greek ? QStringLiteral("Νέο") : QStringLiteral("NEW");
    return artistPart + titlePart;
}

QString TrackTitle(const QString& path) { return TrackTitle(path, g::GreekInterface); }
