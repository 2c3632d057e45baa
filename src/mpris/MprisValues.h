#pragma once
// What the media-player interface of the desktop (MPRIS2) reports about the player,
// as plain values: no bus, no window. MprisService.h puts them on the session bus.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace mpris {

inline constexpr const char* kServiceName = "org.mpris.MediaPlayer2.tindrel";
inline constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// The track id of "no track".
inline constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// "Playing", "Paused" or "Stopped" for the media device's mode ("playing", "paused",
// "stopped", "not ready", "ERROR" when no track is open, ...).
QString PlaybackStatusForMode(const QString& mode);

// The object path naming playlist entry index (0-based) as the loaded track.
QString TrackId(int index);

// The loaded track as the interface describes it.
struct TrackInfo {
    int index = -1;            // playlist entry; -1: none loaded
    QString path;              // the file
    QString title;             // from the tag, else the entry's title, else the file name
    QString artist;            // from the tag; may be empty
    QString album;             // from the tag; may be empty
    int64_t lengthMs = 0;      // 0 or less: unknown
};

// Reads the tag of path (title, artist and album) for playlist entry index, listed as
// entryTitle, of lengthMs milliseconds. Without a title in the tag the title is the
// entry's title, and without that the file name less its extension.
TrackInfo DescribeTrack(int index, const QString& path, const QString& entryTitle, int64_t lengthMs);

// The Metadata map: mpris:trackid, and for a loaded track xesam:url, xesam:title,
// xesam:artist (a list), xesam:album and mpris:length (microseconds) when known.
QVariantMap Metadata(const TrackInfo& track);

// The interface's volume (0.0 to 1.0) for a wave-out channel level 0..65535, and the
// level for a volume (below 0 counts as 0, above 1 as 1; not a number: nothing).
double VolumeForLevel(uint32_t level);
std::optional<uint32_t> LevelForVolume(double volume);

// The local file of an OpenUri argument: a file:// URI (escapes decoded) or nothing
// for any other scheme and for a URI that names no local path.
std::optional<QString> LocalFileForUri(const QString& uri);

// The MIME types the player offers to open (those of its desktop entry).
QStringList SupportedMimeTypes();

}  // namespace mpris
