// What a folder's add leaves out by the shared MIME database, and the "Music" filter's
// patterns.

#include "playlist/MediaFormats.h"

#include "QtPrinters.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Checks which files a folder's add drops and which patterns the "Music" filter offers. The first
// test passes made-up paths, so the name alone decides. The second writes real files under names
// the database doesn't know, so their bytes decide. The last compares the filter string with the
// list of played extensions.
TEST(MediaFormats, AFoldersAddLeavesOutPicturesTextCueSheetsAndPlaylists) {
    const struct {
        const char* name;
        // True when the file is dropped from the add, false when it stays.
        bool left;
    } cases[] = {
        {"cover.jpg", true},   {"Folder.PNG", true},  {"back.gif", true},    {"scan.bmp", true},
        {"notes.txt", true},   {"info.nfo", true},    {"rip.log", true},     {"README", true},
        {"album.cue", true},   {"album.m3u", true},   {"album.m3u8", true},  {"radio.pls", true},
        {"list.xspf", true},   {"Default.list", true},
        {"song.mp3", false},   {"song.flac", false},  {"song.ogg", false},   {"song.opus", false},
        {"song.m4a", false},   {"song.wav", false},   {"song.wma", false},   {"song.mid", false},
        {"clip.mp4", false},   {"clip.mpg", false},   {"clip.ts", false},    {"stream.wax", false},
        {"track.xyz123", false}, {"noext", false},   // names alone that tell nothing (no such files)
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainlyNotPlayable(QString("/music/") + c.name), c.left) << c.name;
    // The survivors keep the order given, b before a: the call filters and doesn't sort.
    EXPECT_EQ(WithoutUnplayable({"/m/b.mp3", "/m/cover.jpg", "/m/a.flac", "/m/x.cue"}),
              QStringList({"/m/b.mp3", "/m/a.flac"}));
}

TEST(MediaFormats, ANameTheDatabaseDoesNotKnowIsJudgedByItsBytes) {
    TestEnv env;
    EXPECT_TRUE(IsPlainlyNotPlayable(env.writeFile("a/desktop.ini.unknown1", "[Desktop]\nIcon=x\n")));
    EXPECT_FALSE(IsPlainlyNotPlayable(env.writeFile("a/binary.unknown2", QByteArray(400, '\0'))));
    // The explicit length 10 matters: without it the array would end at the first zero byte, after
    // four bytes.
    EXPECT_FALSE(IsPlainlyNotPlayable(env.writeFile("a/song", QByteArray("ID3\x03\0\0\0\0\0\0", 10) +
                                                                   QByteArray("\xff\xfb\x90\x64", 4) +
                                                                   QByteArray(400, '\0'))));
}

TEST(MediaFormats, TheMusicFilterHasEveryPlayedExtension) {
    const QStringList patterns = MusicPatterns().split(';');
    for (const char* e : {"*.mp3", "*.flac", "*.ogg", "*.oga", "*.opus", "*.m4a", "*.aac", "*.wav", "*.wma", "*.mid",
                          "*.midi", "*.mp4", "*.mpg", "*.avi"})
        EXPECT_TRUE(patterns.contains(e)) << e;
    // With equal counts, a doubled or empty pattern can't slip in beside the expected ones.
    EXPECT_EQ(patterns.size(), PlayedExtensions().size());
}

}  // namespace
