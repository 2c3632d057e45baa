// Files the engine cannot play, names that look like commands, and commands in an
// unexpected order: each gives an error text (never "Success"), leaves no device
// behind, and returns within the bounded wait of open.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"
#include "platform/Mci.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// open waits at most 5 s for a file to become ready; a little more for the machine.
constexpr int kOpenBoundMs = 7000;

void ExpectNoDevice(const QString& alias) {
    EXPECT_EQ(MCI_StatusMode(alias), "ERROR");
    EXPECT_EQ(MCI_Position(alias), -1);
    EXPECT_EQ(MCI_LengthMs(alias), -1);
    int32_t cache = 0;
    EXPECT_FALSE(MCI_IsAtEnd(alias, cache));
}

bool IsErrorText(const QString& result) {
    return !result.isEmpty() && result != "Success" && !result.startsWith("Unknown");
}

class EngineBadInput : public testing::Test {
protected:
    void SetUp() override { UseFakeAudioSink(); }
    void TearDown() override { MCI_Close(kAlias); }
    QString Copy(const QString& media, const QString& name) {
        const QString path = env.root() + "/" + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(TestEnv::media(media), path)) << name.toStdString();
        return path;
    }
    TestEnv env;
};

TEST_F(EngineBadInput, FilesThatCannotBePlayed) {
    QDir(env.root()).mkdir("folder.mp3");
    const struct { const char* what; QString path; uint32_t code; } cases[] = {
        {"missing file", env.root() + "/no such file.mp3", platform::MCIERR_FILE_NOT_FOUND},
        {"empty file", TestEnv::media("empty.mp3"), platform::MCIERR_UNSUPPORTED_FILE},
        {"text named .mp3", TestEnv::media("text.mp3"), platform::MCIERR_UNSUPPORTED_FILE},
        {"MP3 cut inside its first frame", TestEnv::media("truncated-head.mp3"), platform::MCIERR_UNSUPPORTED_FILE},
        {"directory", env.root() + "/folder.mp3", platform::MCIERR_FILE_NOT_FOUND},
        {"empty path", QString(), platform::MCIERR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        const int64_t start = NowMs();
        const QString result = MCI_Open(0, kAlias, c.path, "MPEGVideo");
        EXPECT_LT(NowMs() - start, kOpenBoundMs) << c.what;
        EXPECT_EQ(result, QString(platform::MciErrorText(c.code))) << c.what;
        ExpectNoDevice(kAlias);
        // The alias is free again: a good file opens under it.
        ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media("tone-5s.wav"), "MPEGVideo"), "Success") << c.what;
        EXPECT_EQ(MCI_Close(kAlias), "Success");
    }
}

// A cut-off MP3 with whole frames plays what it holds.
TEST_F(EngineBadInput, AHalfFileOpensWithTheLengthItHolds) {
    ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media("truncated-half.mp3"), "MPEGVideo"), "Success");
    EXPECT_NEAR(MCI_LengthMs(kAlias), 2500, 100);
}

// A tag in front of something other than MPEG audio is playbin's to sort out: the WAVE
// behind it plays whole (the MPEG chain would find a false frame in its samples).
TEST_F(EngineBadInput, ATaggedWaveOpensWithItsWholeLength) {
    ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media("tagged.wav"), "MPEGVideo"), "Success");
    EXPECT_NEAR(MCI_LengthMs(kAlias), 5000, 100);
    QString from, to;
    EXPECT_EQ(MCI_Play(kAlias, from, to), "Success");
    ASSERT_TRUE(WaitFor([] { return MCI_Position(kAlias) >= 1000; }, 3000));
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
}

// Names with blanks, quotes, letters beyond ASCII, line breaks and command words open
// exactly that file: a 3 s file under the odd name, with a 5 s decoy at every shorter
// name a cut command could reach.
TEST_F(EngineBadInput, OddNamesOpenThatFileAndNothingElse) {
    Copy("tone-5s.mp3", "song.mp3");
    Copy("tone-5s.mp3", "say ");
    const QString names[] = {
        "with blanks.mp3",
        "say \"hi\".mp3",
        "\"quoted\".mp3",
        "\"\"",
        QString::fromUtf8("\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1 \xc3\xb1 \xc3\xbc.mp3"),
        "song.mp3 alias B type waveaudio to 9.mp3",
        "song.mp3\" alias B parent 0 \".mp3",
        "song.mp3\" type MPEGVideo Alias B",
        "line\nbreak.mp3",
        "ends in blanks.mp3   ",
        QString(240, 'x') + ".mp3",   // the whole path is longer than the 255-byte command buffer
    };
    for (const QString& name : names) {
        const QString path = Copy("rate-64k-22050-mono.mp3", name);
        ASSERT_EQ(MCI_Open(0, kAlias, path, "MPEGVideo"), "Success") << name.toStdString();
        EXPECT_NEAR(MCI_LengthMs(kAlias), 3000, 80) << name.toStdString();
        ExpectNoDevice("B");
        EXPECT_EQ(MCI_Close(kAlias), "Success");
    }
    // A name that exists only as the start of the given path opens nothing.
    EXPECT_TRUE(IsErrorText(MCI_Open(0, kAlias, env.root() + "/song.mp3 alias B", "MPEGVideo")));
    ExpectNoDevice(kAlias);
    ExpectNoDevice("B");
}

TEST_F(EngineBadInput, CommandsOnAnAliasThatIsNotOpen) {
    QString from, to;
    EXPECT_TRUE(IsErrorText(MCI_Play(kAlias, from, to)));   // play before open
    EXPECT_EQ(to, "-1");
    EXPECT_TRUE(IsErrorText(MCI_Pause(kAlias)));
    EXPECT_TRUE(IsErrorText(MCI_Resume(kAlias)));
    EXPECT_TRUE(IsErrorText(MCI_Close(kAlias)));
    EXPECT_EQ(MCI_VideoSize(kAlias, "cx"), -1);
    EXPECT_EQ(MCI_Length(kAlias), -1);
    ExpectNoDevice(kAlias);
}

TEST_F(EngineBadInput, CloseTwiceAndOpenOnAnOpenAlias) {
    ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media("tone-5s.mp3"), "MPEGVideo"), "Success");
    // A second open under the same alias fails and leaves the first device as it was.
    EXPECT_TRUE(IsErrorText(MCI_Open(0, kAlias, TestEnv::media("notes-3s.mid"), "MPEGVideo")));
    EXPECT_EQ(MCI_LengthMs(kAlias), 5000);
    QString from, to;
    ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    EXPECT_EQ(MCI_Close(kAlias), "Success");
    EXPECT_TRUE(IsErrorText(MCI_Close(kAlias)));
    ExpectNoDevice(kAlias);
}

// A video opened with a window id that names no window plays, its frames dropped.
TEST_F(EngineBadInput, VideoWithAParentThatIsNoWindow) {
    for (const int32_t parent : {0, 123456789, -1}) {
        ASSERT_EQ(MCI_Open(parent, kAlias, TestEnv::media("video-5s.mp4"), "MPEGVideo"), "Success") << parent;
        EXPECT_EQ(MCI_VideoSize(kAlias, "cx"), 320);
        QString from = "1000", to = "1300";
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
        ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 2000));
        EXPECT_EQ(MCI_Position(kAlias), 1300);
        EXPECT_EQ(MCI_Close(kAlias), "Success");
    }
}

}  // namespace
