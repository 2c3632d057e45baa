// Entry titles of files whose title is in a richer tag than ID3v1: MP3 files with an
// ID3v2 tag only or with both tags, FLAC, Ogg Vorbis, Opus and M4A, made here by the
// encoders, Greek text included, and a damaged ID3v2 header that leaves the file name.

#include "../trackinfo/ExternalTools.h"
#include "TestEnv.h"
#include "playlist/TrackTitle.h"

#include <QFile>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Encodes one generated tone into several formats with command-line encoders, then compares the
// title read back with the expected text. Each table row names the output file, the command and
// the titles for both interface languages; the parameterized test fills in the paths, runs the
// command and reads the title twice. Two separate tests cover disagreeing tags and a broken tag
// header.
QString Wav(const QString& folder) { return MakeWav(folder, "tone.wav", 44100); }

struct Made {
    const char* name;        // the file's name
    // The first item is the program, the rest its arguments.
    QStringList command;     // the encoder and its options; IN and OUT stand for the files
    const char* english;     // the title, English interface
    const char* greek;       // nullptr: the same
};
// Failure messages then show the row's file name instead of a dump of the struct's bytes.
void PrintTo(const Made& c, std::ostream* os) { *os << c.name; }

class RichTitles : public ::testing::TestWithParam<Made> {
protected:
    // Each row gets a new fixture, so its files are apart from those of other rows.
    TestEnv env;
};

TEST_P(RichTitles, ComeFromTheRicherTag) {
    const Made& c = GetParam();
    const QString wav = Wav(env.root());
    ASSERT_FALSE(wav.isEmpty());
    const QString out = env.root() + "/" + c.name;
    QStringList args = c.command;
    const QString program = args.takeFirst();
    // Only an argument that is exactly IN or OUT is replaced; "TITLE=Νύχτα" passes through as it
    // is.
    for (QString& a : args) {
        if (a == "IN") a = wav;
        else if (a == "OUT") a = out;
    }
    const ToolResult r = RunTool(program, args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(TrackTitle(out, false), QString::fromUtf8(c.english));
    EXPECT_EQ(TrackTitle(out, true), QString::fromUtf8(c.greek ? c.greek : c.english));
}

// 43 characters, while an ID3v1 title field holds 30, so the full text can only come from the
// ID3v2 tag.
const QString kLong = "A title of more than thirty characters long";

INSTANTIATE_TEST_SUITE_P(
    Table, RichTitles,
    ::testing::Values(
        Made{"v2only.mp3",
             {"lame", "--quiet", "--id3v2-only", "--id3v2-utf16", "--tt", "Βροχή", "--ta", "Μπάντα", "IN", "OUT"},
             "Μπάντα - Βροχή", nullptr},
        Made{"v2notitle.mp3", {"lame", "--quiet", "--id3v2-only", "--ta", "Band1", "IN", "OUT"}, "Band1 - NEW",
             "Band1 - Νέο"},
        Made{"cut.mp3", {"lame", "--quiet", "--add-id3v2", "--tt", kLong, "--ta", "Band1", "IN", "OUT"},
             "Band1 - A title of more than thirty characters long", nullptr},
        Made{"v24.mp3",
             {"ffmpeg", "-loglevel", "error", "-i", "IN", "-id3v2_version", "4", "-write_id3v1", "0", "-metadata",
              "title=Ωδή", "-metadata", "artist=Χορωδία", "OUT"},
             "Χορωδία - Ωδή", nullptr},
        Made{"a.flac", {"flac", "-s", "-T", "TITLE=Νύχτα", "-T", "ARTIST=FlacBand", "IN", "-o", "OUT"},
             "FlacBand - Νύχτα", nullptr},
        Made{"a.ogg", {"oggenc", "-Q", "-t", "OggSong", "IN", "-o", "OUT"}, "NEW - OggSong", "Άγνωστος - OggSong"},
        Made{"a.opus", {"opusenc", "--quiet", "--title", "OpusSong", "--artist", "OpusBand", "IN", "OUT"},
             "OpusBand - OpusSong", nullptr},
        Made{"a.m4a",
             {"ffmpeg", "-loglevel", "error", "-i", "IN", "-c:a", "aac", "-metadata", "title=M4aSong", "-metadata",
              "artist=M4aBand", "OUT"},
             "M4aBand - M4aSong", nullptr},
        Made{"Plain Name.flac", {"flac", "-s", "IN", "-o", "OUT"}, "Plain Name", nullptr}),
    [](const ::testing::TestParamInfo<Made>& info) {
        // Test names may hold only letters, digits and underscores: "Plain Name.flac" becomes
        // "PlainName_flac".
        return QString(info.param.name).remove(' ').replace('.', '_').toStdString();
    });

TEST(RichTitles, BothTagsDisagreeingGiveTheId3v1Title) {
    TestEnv env;
    const QString mp3 = MakeMp3(env.root(), "both.mp3", 128, 44100, "j",
                                {"--add-id3v2", "--tt", "Rich Title", "--ta", "Rich Artist"});
    ASSERT_FALSE(mp3.isEmpty());
    // -1 writes the ID3v1 tag only, so the ID3v2 tag keeps "Rich Title" and the two disagree.
    ASSERT_EQ(RunTool("id3v2", {"-1", "-t", "Old Title", "-a", "Old Artist", mp3}).exitCode, 0);
    EXPECT_EQ(TrackTitle(mp3, false), "Old Artist - Old Title");
}

TEST(RichTitles, ADamagedId3v2HeaderGivesTheFileName) {
    TestEnv env;
    const QString mp3 = MakeMp3(env.root(), "plain.mp3", 128, 44100, "j");
    ASSERT_FALSE(mp3.isEmpty());
    QFile f(mp3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray audio = f.readAll();
    f.close();
    // The four 7f bytes are the tag's size, seven bits each: 268435455, far past the file's end.
    // Length 14 is the ten-byte header plus "TIT2", and keeps the zero bytes from ending the array
    // early.
    const QString damaged = env.writeFile("Damaged Song.mp3", QByteArray("ID3\x03\0\0\x7f\x7f\x7f\x7fTIT2", 14) + audio);
    EXPECT_EQ(TrackTitle(damaged, false), "Damaged Song");
}

}  // namespace
