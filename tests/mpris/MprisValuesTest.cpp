// The values of the media-player interface: the playback status of each device mode,
// the metadata of a track (tag, file name, length in microseconds), the volume scale
// and the URIs OpenUri accepts.

#include "mpris/MprisValues.h"

#include "TestEnv.h"
#include "trackinfo/ID3Tag.h"

#include <QDBusObjectPath>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mpris;

TEST(MprisValues, PlaybackStatusOfEachMode) {
    const std::pair<const char*, const char*> cases[] = {
        {"playing", "Playing"}, {"paused", "Paused"},   {"stopped", "Stopped"},
        {"not ready", "Stopped"}, {"ERROR", "Stopped"}, {"", "Stopped"},
    };
    for (const auto& [mode, status] : cases) EXPECT_EQ(PlaybackStatusForMode(mode).toStdString(), status) << mode;
}

TEST(MprisValues, MetadataOfATaggedAndAnUntaggedTrack) {
    TestEnv env;
    const QString tagged = env.writeFile("music/a b#.mp3", QByteArray(256, 'x'));
    ID3TagRecord tag;
    tag.Title = ID3TagRecord::fit("Tone A", ID3TagRecord::kTitleWidth);
    tag.Artist = ID3TagRecord::fit("Test", ID3TagRecord::kArtistWidth);
    tag.Album = ID3TagRecord::fit("", ID3TagRecord::kAlbumWidth);
    ASSERT_TRUE(WriteID3Tag(tagged, tag));

    const QVariantMap a = Metadata(DescribeTrack(2, tagged, "Test - Tone A", 40'000));
    EXPECT_EQ(a.value("mpris:trackid").value<QDBusObjectPath>().path(), QString("/org/tindrel/Track/2"));
    EXPECT_EQ(a.value("xesam:title").toString(), QString("Tone A"));
    EXPECT_EQ(a.value("xesam:artist").toStringList(), QStringList{"Test"});
    EXPECT_FALSE(a.contains("xesam:album"));                       // blank in the tag
    EXPECT_EQ(a.value("mpris:length").toLongLong(), 40'000'000LL);  // microseconds
    EXPECT_EQ(a.value("xesam:url").toString(), "file://" + env.root() + "/music/a%20b%23.mp3");

    // No tag: the entry's title as listed, else the file name less its extension; no
    // artist; an unknown length is left out.
    const QString plain = env.writeFile("music/plain song.mp3", QByteArray(64, 'x'));
    const QVariantMap b = Metadata(DescribeTrack(0, plain, "", -1));
    EXPECT_EQ(b.value("xesam:title").toString(), QString("plain song"));
    EXPECT_FALSE(b.contains("xesam:artist"));
    EXPECT_FALSE(b.contains("mpris:length"));
    EXPECT_EQ(Metadata(DescribeTrack(0, plain, " Listed Title ", 1)).value("xesam:title").toString(),
              QString("Listed Title"));

    // Nothing loaded: the track id of no track alone.
    const QVariantMap none = Metadata(TrackInfo());
    EXPECT_EQ(none.size(), 1);
    EXPECT_EQ(none.value("mpris:trackid").value<QDBusObjectPath>().path(), QString(kNoTrack));
}

TEST(MprisValues, VolumeScaleBothWays) {
    EXPECT_DOUBLE_EQ(VolumeForLevel(0), 0.0);
    EXPECT_DOUBLE_EQ(VolumeForLevel(65535), 1.0);
    EXPECT_NEAR(VolumeForLevel(32768), 0.5, 1e-4);
    const std::pair<double, uint32_t> cases[] = {
        {0.0, 0}, {0.5, 32768}, {1.0, 65535}, {1.5, 65535}, {-0.2, 0}, {0.1, 6554},
    };
    for (const auto& [volume, level] : cases) EXPECT_EQ(LevelForVolume(volume), level) << volume;
    EXPECT_FALSE(LevelForVolume(std::nan("")).has_value());
}

TEST(MprisValues, OnlyLocalFileUrisOpen) {
    const std::pair<const char*, const char*> cases[] = {
        {"file:///music/a%20b.mp3", "/music/a b.mp3"},
        {"file://localhost/music/x.mp3", "/music/x.mp3"},
        {"file:///music/%CE%BC.mp3", "/music/μ.mp3"},
        {"FILE:///music/x.mp3", "/music/x.mp3"},
        {"file://server/music/x.mp3", nullptr},   // another host
        {"http://example.invalid/x.mp3", nullptr},
        {"/music/x.mp3", nullptr},                // a path, no URI
        {"x.mp3", nullptr},
        {"", nullptr},
        {"file:", nullptr},
    };
    for (const auto& [uri, path] : cases) {
        const auto got = LocalFileForUri(QString::fromUtf8(uri));
        if (path) {
            ASSERT_TRUE(got.has_value()) << uri;
            EXPECT_EQ(got->toStdString(), path) << uri;
        } else {
            EXPECT_FALSE(got.has_value()) << uri << " gave " << got.value_or("").toStdString();
        }
    }
}

// The types offered are those of the desktop entry: each one a type/subtype, none
// empty (the list is one text split at build time).
TEST(MprisValues, MimeTypesOfTheDesktopEntry) {
    const QStringList types = SupportedMimeTypes();
    EXPECT_TRUE(types.contains("audio/mpeg")) << types.join(' ').toStdString();
    EXPECT_TRUE(types.contains("audio/x-wav")) << types.join(' ').toStdString();
    for (const QString& t : types) EXPECT_EQ(t.count('/'), 1) << t.toStdString();
}

}  // namespace
