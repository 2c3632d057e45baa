// The lengths read from the headers alone, against what the engine reports for the
// same files once prerolled (the figures in the table), and the open and play of
// such a file, which builds its pipeline only at the first play.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"
#include "platform/ExactLength.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

struct Case {
    const char* file;
    int64_t lengthMs;   // 0: the headers do not vouch for it, the open prerolls
};

TEST(EngineExactLength, HeadersGiveTheEnginesLengthOrNothing) {
    const Case cases[] = {
        {"tone-5s.mp3", 5000},       {"tone-60s.mp3", 60000},
        {"vbr-xing.mp3", 5000},      {"tagged.mp3", 5000},
        {"id3v2only.mp3", 5000},     {"id3v1only.mp3", 5000},
        {"rate-64k-22050-mono.mp3", 3000}, {"rate-192k-48000-stereo.mp3", 3000},
        {"rate-320k-32000-jstereo.mp3", 3000}, {"rate-32k-11025-mono.mp3", 3000},
        {"tone-5s.wav", 5000},
        // No Xing header, cut short, not audio of these kinds: prerolled at open.
        {"vbr-noxing.mp3", 0},       {"truncated-half.mp3", 0},
        {"truncated-head.mp3", 0},   {"empty.mp3", 0},
        {"text.mp3", 0},             {"notes-3s.mid", 0},
        {"tone-5s.wma", 0},          {"video-5s.mpg", 0},
        {"video-5s.mp4", 0},         {"no-such-file.mp3", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ExactLengthMs(TestEnv::media(c.file).toStdString()), c.lengthMs) << c.file;
}

TEST(EngineExactLength, AWaveFileWithMoreAfterItsDataIsNotVouchedFor) {
    const QString copy = QDir::temp().filePath("tindrel-exact-length-padded.wav");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(TestEnv::media("tone-5s.wav"), copy));
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(64, '\0'));
    }
    EXPECT_EQ(platform::ExactLengthMs(copy.toStdString()), 0);
    QFile::remove(copy);
}

// A tag of a major version no parser knows is not stepped over: the file is prerolled.
TEST(EngineExactLength, ATagOfAnUnknownVersionIsNotVouchedFor) {
    const QString copy = QDir::temp().filePath("tindrel-exact-length-id3v5.mp3");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(TestEnv::media("id3v2only.mp3"), copy));
    ASSERT_EQ(platform::ExactLengthMs(copy.toStdString()), 5000);
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(3));
        f.write("\x05", 1);
    }
    EXPECT_EQ(platform::ExactLengthMs(copy.toStdString()), 0);
    QFile::remove(copy);
}

TEST(EngineExactLength, OpenedWithoutPipelineAndPlayedLikeAnyOther) {
    UseFakeAudioSink();
    ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media("tone-5s.mp3"), "MPEGVideo"), "Success");
    EXPECT_EQ(MCI_LengthMs(kAlias), 5000);
    EXPECT_EQ(MCI_VideoSize(kAlias, "cx"), -1);
    EXPECT_EQ(MCI_StatusMode(kAlias), "stopped");
    EXPECT_EQ(MCI_Position(kAlias), 0);
    QString from = "4500", to;
    ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    EXPECT_EQ(MCI_LengthMs(kAlias), 5000);
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 3000));
    EXPECT_EQ(MCI_Position(kAlias), 5000);
    MCI_Close(kAlias);
    // Resume of a track never started plays it from its start.
    ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media("tone-5s.wav"), "MPEGVideo"), "Success");
    ASSERT_EQ(MCI_Resume(kAlias), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    ASSERT_TRUE(WaitFor([] { return MCI_Position(kAlias) > 100; }, 2000));
    MCI_Close(kAlias);
}

}  // namespace
