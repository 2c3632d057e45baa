// The tag and frame-detail code checked against tools nobody here wrote: tags made by
// id3v2 and lame read back right, tags we write are read right by id3v2, and the
// details of lame-made files agree with ffprobe wherever the fixed tables agree with
// the MPEG standard.

#include "ExternalTools.h"
#include "TestEnv.h"
#include "trackinfo/FrameDetails.h"
#include "trackinfo/ID3Tag.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A field as other tools pad it: the text, then zero bytes to the full width.
QString ZeroPadded(const QString& text, int width) { return text + QString(width - text.size(), QChar(0)); }

class ToolCrossCheck : public ::testing::Test {
protected:
    TestEnv env;
};

TEST_F(ToolCrossCheck, ATagWrittenById3v2ReadsBack) {
    const QString mp3 = MakeMp3(env.root(), "id3v2.mp3", 128, 44100, "j");
    ASSERT_FALSE(mp3.isEmpty());
    // id3v2 -1 writes an ID3v1 tag only, padding its fields with zero bytes.
    ASSERT_EQ(RunTool("id3v2", {"-1", "-t", "Rain", "-a", "Band1", "-A", "Best Of", "-y", "1999",
                                "-c", "Nice", "-g", "17", mp3}).exitCode, 0);
    const auto tag = ReadID3Tag(mp3);
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(tag->Tag, "TAG");
    EXPECT_EQ(tag->Title, ZeroPadded("Rain", 30));
    EXPECT_EQ(tag->Artist, ZeroPadded("Band1", 30));
    EXPECT_EQ(tag->Album, ZeroPadded("Best Of", 30));
    EXPECT_EQ(tag->Year, "1999");
    EXPECT_EQ(tag->Comment, ZeroPadded("Nice", 30));
    EXPECT_EQ(tag->genreCode(), 17);
}

TEST_F(ToolCrossCheck, ATagWrittenByLameReadsBack) {
    const QString mp3 = MakeMp3(env.root(), "lame.mp3", 128, 44100, "j",
                                {"--tt", "A title of thirty-two characters", "--ta", "Lame Artist", "--tl",
                                 "Lame Album", "--ty", "2003", "--tc", "lc", "--tg", "24", "--id3v1-only"});
    ASSERT_FALSE(mp3.isEmpty());
    const auto tag = ReadID3Tag(mp3);
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(tag->Title, "A title of thirty-two characte");   // lame cuts at 30 as well
    EXPECT_EQ(tag->Artist, ZeroPadded("Lame Artist", 30));
    EXPECT_EQ(tag->Album, ZeroPadded("Lame Album", 30));
    EXPECT_EQ(tag->Year, "2003");
    EXPECT_EQ(tag->Comment, ZeroPadded("lc", 30));
    EXPECT_EQ(tag->genreCode(), 24);
}

TEST_F(ToolCrossCheck, ATagWeWriteIsReadRightById3v2) {
    const QString mp3 = MakeMp3(env.root(), "ours.mp3", 128, 44100, "j");
    ASSERT_FALSE(mp3.isEmpty());
    ID3TagRecord r;
    r.Title = "Our Title";
    r.Artist = "Our Artist";
    r.Album = "Our Album";
    r.Year = "2024";
    r.Comment = "Our Comment";
    r.setGenreCode(17);
    ASSERT_TRUE(WriteID3Tag(mp3, r));
    // Written twice: the second write replaces the first, so id3v2 sees one tag.
    r.Title = "Our Second Title";
    ASSERT_TRUE(WriteID3Tag(mp3, r));

    const ToolResult listed = RunTool("id3v2", {"-l", mp3});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QString out = QString::fromLatin1(listed.out);
    ASSERT_TRUE(out.contains("id3v1 tag info")) << out.toStdString();
    auto field = [&out](const QString& label) {
        const QRegularExpression re(QRegularExpression::escape(label) + R"(\s*: ?(.*?)\s*(?:  |,|$))",
                                    QRegularExpression::MultilineOption);
        return re.match(out).captured(1);
    };
    EXPECT_EQ(field("Title"), "Our Second Title") << out.toStdString();
    EXPECT_EQ(field("Artist"), "Our Artist") << out.toStdString();
    EXPECT_EQ(field("Album"), "Our Album") << out.toStdString();
    EXPECT_EQ(field("Year"), "2024") << out.toStdString();
    EXPECT_EQ(field("Comment"), "Our Comment") << out.toStdString();
    EXPECT_TRUE(out.contains("Genre: Rock (17)")) << out.toStdString();
}

// What ffprobe reports for a file's first audio stream: bit_rate, sample_rate, channels.
struct Probe {
    int kbps = -1, rate = -1, channels = -1;
};
Probe FfProbe(const QString& path) {
    const ToolResult r = RunTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                             "stream=bit_rate,sample_rate,channels", "-of",
                                             "default=noprint_wrappers=1", path});
    Probe p;
    for (const QByteArray& line : r.out.split('\n')) {
        const QList<QByteArray> kv = line.trimmed().split('=');
        if (kv.size() != 2) continue;
        if (kv[0] == "bit_rate") p.kbps = kv[1].toInt() / 1000;
        if (kv[0] == "sample_rate") p.rate = kv[1].toInt();
        if (kv[0] == "channels") p.channels = kv[1].toInt();
    }
    return p;
}

// ffprobe's sampling rate as the frequency table writes it (44100 Hz is "44").
QString KhzText(int rate) { return QString::number(rate / 1000) + "Khz"; }

struct LameCase {
    int kbps, rate;
    const char* mode;           // lame -m: j, s, d, m
    const char* expectedMode;   // what the header's channel mode reads as
    // Where the fixed tables differ from the standard, the texts the tables give;
    // nullptr where they agree with ffprobe.
    const char* tableBitrate;
    const char* tableFrequency;
    const char* tag = nullptr;   // "v2": lame --id3v2-only; "v1+v2": --add-id3v2
};

class LameDetails : public ToolCrossCheck, public ::testing::WithParamInterface<LameCase> {};

TEST_P(LameDetails, AgreeWithFfprobe) {
    const LameCase c = GetParam();
    QStringList extra;
    if (c.tag) {
        // A tag large enough for a size of several synchsafe bytes.
        extra << "--tt" << "Tagged" << "--ta" << "Lame" << "--pad-id3v2-size" << "300"
              << (QString(c.tag) == "v2" ? "--id3v2-only" : "--add-id3v2");
    }
    const QString mp3 = MakeMp3(env.root(), "d.mp3", c.kbps, c.rate, c.mode, extra);
    ASSERT_FALSE(mp3.isEmpty());
    QFile file(mp3);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(file.read(3) == "ID3", c.tag != nullptr) << "lame's tag in front";
    file.close();
    const Probe probe = FfProbe(mp3);
    ASSERT_EQ(probe.kbps, c.kbps);
    ASSERT_EQ(probe.rate, c.rate);

    const auto d = ReadFrameDetails(mp3);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->bitrate, c.tableBitrate ? QString(c.tableBitrate) : QString::number(probe.kbps) + "Kbit");
    EXPECT_EQ(d->frequency, c.tableFrequency ? QString(c.tableFrequency) : KhzText(probe.rate));
    EXPECT_EQ(d->mode, c.expectedMode);
    EXPECT_EQ(d->mode == "mono", probe.channels == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lame, LameDetails,
    ::testing::Values(
        LameCase{128, 44100, "j", "jstereo", nullptr, nullptr},
        LameCase{128, 44100, "s", "stereo", nullptr, nullptr},
        LameCase{192, 48000, "d", "dualch", nullptr, nullptr},
        LameCase{320, 32000, "j", "jstereo", nullptr, nullptr},
        LameCase{160, 48000, "s", "stereo", nullptr, nullptr},
        LameCase{64, 44100, "m", "mono", nullptr, nullptr},
        // The fixed bitrate table puts 16 and 32 at indexes 1 and 2, where MPEG-1
        // Layer III has 32 and 40 kbit/s: the table holds.
        LameCase{32, 44100, "m", "mono", "16Kbit", nullptr},
        LameCase{40, 48000, "m", "mono", "32Kbit", nullptr},
        // The tables ignore the MPEG version: MPEG-2 at 22050 Hz and 64 kbit/s has the
        // bitrate index 8 and the frequency index 0, which read as 112 kbit/s and 44 kHz.
        LameCase{64, 22050, "m", "mono", "112Kbit", "44Khz"},
        // MPEG-2.5 at 8000 Hz and 8 kbit/s: indexes 1 and 2 read as 16 kbit/s and 32 kHz.
        LameCase{8, 8000, "m", "mono", "16Kbit", "32Khz"},
        // An ID3v2 tag in front, alone or with an ID3v1 tag at the end: the details are
        // those of the first frame after it.
        LameCase{64, 44100, "m", "mono", nullptr, nullptr, "v2"},
        LameCase{64, 44100, "m", "mono", nullptr, nullptr, "v1+v2"},
        LameCase{192, 44100, "j", "jstereo", nullptr, nullptr, "v2"},
        LameCase{192, 44100, "j", "jstereo", nullptr, nullptr, "v1+v2"}),
    [](const ::testing::TestParamInfo<LameCase>& info) {
        std::string tag = info.param.tag ? std::string("_") + info.param.tag : "";
        std::replace(tag.begin(), tag.end(), '+', '_');
        return std::to_string(info.param.kbps) + "k_" + std::to_string(info.param.rate) + "_" + info.param.mode + tag;
    });

TEST_F(ToolCrossCheck, AnId3v2TagAddedById3v2IsSkippedAndAWavHeaderIsNot) {
    const QString mp3 = MakeMp3(env.root(), "v2.mp3", 128, 44100, "j");
    ASSERT_FALSE(mp3.isEmpty());
    ASSERT_EQ(RunTool("id3v2", {"-2", "-t", "Front", mp3}).exitCode, 0);   // ID3v2.3 in front
    const auto v2 = ReadFrameDetails(mp3);
    ASSERT_TRUE(v2.has_value());
    const Probe probe = FfProbe(mp3);
    ASSERT_EQ(probe.kbps, 128);
    ASSERT_EQ(probe.rate, 44100);
    EXPECT_EQ(v2->line(), "128Kbit  44Khz  jstereo");

    const QString wav = MakeWav(env.root(), "w.wav", 44100);
    ASSERT_FALSE(wav.isEmpty());
    const auto w = ReadFrameDetails(wav);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->line(), "56Kbit  48Khz  jstereo");
}

}  // namespace
