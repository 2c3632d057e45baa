/*
 * Converts between the player's own terms (device mode, playlist index, milliseconds, 16-bit
 * volume level, file path) and those of the desktop interface. DescribeTrack gathers a track's
 * facts from its tag and playlist entry, and Metadata turns them into the map that is sent. The
 * functions keep no state, and unusable input yields an empty optional or a default.
 */
#include "mpris/MprisValues.h"

#include "trackinfo/ID3Tag.h"

#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace mpris {
namespace {

// A tag field as the player shows it: up to its first zero byte, blanks dropped.
QString TagText(QString text) {
    // Cutting comes before trimming, because trimmed() does not count a zero character as a blank:
    // "Song", two blanks and a zero must end as "Song".
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
    return text.trimmed();
}

}  // namespace

QString PlaybackStatusForMode(const QString& mode) {
    if (mode == QLatin1String("playing")) return QStringLiteral("Playing");
    if (mode == QLatin1String("paused")) return QStringLiteral("Paused");
    return QStringLiteral("Stopped");
}

QString TrackId(int index) {
    // A D-Bus path element allows only letters, digits and underscores, so a minus sign must not
    // reach the path.
    if (index < 0) return QString::fromLatin1(kNoTrack);
    return QStringLiteral("/org/tindrel/Track/") + QString::number(index);
}

TrackInfo DescribeTrack(int index, const QString& path, const QString& entryTitle, int64_t lengthMs) {
    TrackInfo track;
    track.index = index;
    track.path = path;
    track.lengthMs = lengthMs;
    if (const auto tag = ReadID3Tag(path)) {
        track.title = TagText(tag->Title);
        track.artist = TagText(tag->Artist);
        track.album = TagText(tag->Album);
    }
    if (track.title.isEmpty()) track.title = entryTitle.trimmed();
    // Only the last extension goes: "/m/01.intro.mp3" gives "01.intro".
    if (track.title.isEmpty()) track.title = QFileInfo(path).completeBaseName();
    return track;
}

QVariantMap Metadata(const TrackInfo& track) {
    QVariantMap map;
    // Stored as an object path, not a string: setPosition reads it back as that type to compare
    // track ids.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(TrackId(track.index))));
    if (track.index < 0) return map;
    map.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(track.path).toString(QUrl::FullyEncoded));
    map.insert(QStringLiteral("xesam:title"), track.title);
    if (!track.artist.isEmpty()) map.insert(QStringLiteral("xesam:artist"), QStringList{track.artist});
    if (!track.album.isEmpty()) map.insert(QStringLiteral("xesam:album"), track.album);
    if (track.lengthMs > 0) map.insert(QStringLiteral("mpris:length"), qlonglong(track.lengthMs) * 1000);
    return map;
}

double VolumeForLevel(uint32_t level) { return std::min<uint32_t>(level, 65535) / 65535.0; }

std::optional<uint32_t> LevelForVolume(double volume) {
    // Tested first because clamp passes NaN through, and rounding that has no defined result.
    if (std::isnan(volume)) return std::nullopt;
    const double kept = std::clamp(volume, 0.0, 1.0);
    // Rounding, not truncation, lets a level survive the trip through VolumeForLevel and back; 0.5
    // gives 32767.5 and so 32768.
    return static_cast<uint32_t>(std::lround(kept * 65535.0));
}

std::optional<QString> LocalFileForUri(const QString& uri) {
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return std::nullopt;
    // A file on another host is no local file.
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost")) return std::nullopt;
    const QString path = url.path(QUrl::FullyDecoded);
    // Rejects a relative form such as "file:song.mp3", whose path lacks the leading slash.
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/'))) return std::nullopt;
    return path;
}

QStringList SupportedMimeTypes() {
    return QString::fromLatin1(TINDREL_MIME_TYPES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace mpris
