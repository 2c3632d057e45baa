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
#include <QProcess>

#include <algorithm>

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

// A WAVE file of one sample a second holds more milliseconds than a 32-bit count does:
// its headers vouch for nothing, one a little shorter is vouched for.
TEST(EngineExactLength, ALengthBeyondThirtyTwoBitsOfMillisecondsIsNotVouchedFor) {
    TestEnv env;
    auto wave = [&env](uint32_t dataBytes) {
        QByteArray h("RIFF\0\0\0\0WAVEfmt ", 16);
        auto le32 = [&h](uint32_t v) { for (int i = 0; i < 4; ++i) h.append(char(v >> (8 * i))); };
        auto le16 = [&h](uint16_t v) { h.append(char(v)); h.append(char(v >> 8)); };
        le32(16);
        le16(1);   // PCM
        le16(1);   // mono
        le32(1);   // one sample a second
        le32(1);   // one byte a second
        le16(1);   // block
        le16(8);   // bits
        h.append("data");
        le32(dataBytes);
        return env.writeFile(QStringLiteral("slow-%1.wav").arg(dataBytes), h + QByteArray(qsizetype(dataBytes), '\x80'));
    };
    EXPECT_EQ(platform::ExactLengthMs(wave(2147483).toStdString()), 2147483000);
    EXPECT_EQ(platform::ExactLengthMs(wave(2147484).toStdString()), 0);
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

// A copy of a LAME file whose Xing or Info frame counts `frames` frames, and nothing
// else changed: the byte count still matches the file.
QString WithFrameCount(const TestEnv& env, const QString& media, uint32_t frames) {
    QFile source(TestEnv::media(media));
    if (!source.open(QIODevice::ReadOnly)) return QString();
    QByteArray bytes = source.readAll();
    // The marker of the first frame, behind the ID3v2 tag if there is one.
    const qsizetype info = bytes.indexOf("Info"), xing = bytes.indexOf("Xing");
    const qsizetype marker = info < 0 ? xing : xing < 0 ? info : std::min(info, xing);
    if (marker < 0 || marker > 8192) return QString();
    const qsizetype count = marker + 8;   // after the marker and its flags
    for (int i = 0; i < 4; ++i) bytes[count + i] = char(frames >> (24 - 8 * i));
    return env.writeFile(QStringLiteral("claims-%1-%2").arg(frames).arg(media), bytes);
}

struct Claim {
    const char* what;
    uint32_t frames;   // the 3 s at 48 kHz are 126 frames of 1152 samples after the Info frame
};
const Claim kClaims[] = {
    {"0.96 s", 40}, {"22 ms", 1}, {"0xFFFFFFFF frames", 0xFFFFFFFFu}, {"60 s", 2500}, {"one frame less", 125},
};

// A frame count that the frames do not bear out is not a length: the headers vouch for
// nothing, whether the bit rate is constant (Info) or not (Xing, walked frame by frame).
TEST(EngineExactLength, AFrameCountTheFramesDoNotBearOutIsNotVouchedFor) {
    TestEnv env;
    for (const char* media : {"rate-192k-48000-stereo.mp3", "vbr-xing.mp3"}) {
        for (const Claim& c : kClaims) {
            const QString path = WithFrameCount(env, media, c.frames);
            ASSERT_FALSE(path.isEmpty()) << media;
            // One frame off the 126 of the constant bit-rate file is within a frame or
            // two, and vouched for (the VBR file has 193).
            if (c.frames == 125 && std::string(media) != "vbr-xing.mp3")
                EXPECT_GT(platform::ExactLengthMs(path.toStdString()), 2900) << media << " " << c.what;
            else
                EXPECT_EQ(platform::ExactLengthMs(path.toStdString()), 0) << media << " " << c.what;
        }
    }
}

// Played to its end, a track whose header lies about its frames lasts as long as its
// frames: its length at open is theirs, its position never passes it, the device does
// not call the track ended before its last frame, and the end of the stream ends it.
TEST(EngineExactLength, ATrackWhoseHeaderLiesAboutItsFramesPlaysWhole) {
    UseFakeAudioSink();
    TestEnv env;
    for (const Claim& c : kClaims) {
        const QString path = WithFrameCount(env, "rate-192k-48000-stereo.mp3", c.frames);
        ASSERT_EQ(MCI_Open(0, kAlias, path, "MPEGVideo"), "Success") << c.what;
        const int32_t length = MCI_LengthMs(kAlias);
        EXPECT_NEAR(length, 3000, 60) << c.what;
        QString from, to;
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success") << c.what;
        int32_t maxPosition = 0, endedAt = -1;
        const bool stopped = WaitFor([&] {
            const int32_t position = MCI_Position(kAlias);
            maxPosition = std::max(maxPosition, position);
            int32_t lengthCache = 0;
            if (endedAt < 0 && MCI_IsAtEnd(kAlias, lengthCache)) endedAt = position;
            return MCI_StatusMode(kAlias) == "stopped";
        }, 10000);
        ASSERT_TRUE(stopped) << c.what;
        EXPECT_GE(endedAt, 2900) << c.what << ": the device called the track ended at " << endedAt;
        EXPECT_LE(maxPosition, 3100) << c.what;
        EXPECT_NEAR(MCI_Position(kAlias), 3000, 60) << c.what;
        EXPECT_NEAR(MCI_LengthMs(kAlias), 3000, 60) << c.what;
        MCI_Close(kAlias);
    }
}

// The same behind an ID3v2 tag (and before an ID3v1 tag): the frames behind the tag are
// counted, and the track plays to their end.
TEST(EngineExactLength, ATaggedTrackWhoseHeaderLiesAboutItsFramesHasTheFramesLength) {
    UseFakeAudioSink();
    TestEnv env;
    for (const Claim& c : kClaims) {
        const QString path = WithFrameCount(env, "tagged.mp3", c.frames);
        ASSERT_FALSE(path.isEmpty()) << c.what;
        ASSERT_EQ(MCI_Open(0, kAlias, path, "MPEGVideo").toStdString(), "Success") << c.what;
        EXPECT_NEAR(MCI_LengthMs(kAlias), 5000, 60) << c.what;
        QString from = "4000", to;
        ASSERT_EQ(MCI_Play(kAlias, from, to).toStdString(), "Success") << c.what;
        int32_t maxPosition = 0;
        ASSERT_TRUE(WaitFor([&] {
            maxPosition = std::max(maxPosition, MCI_Position(kAlias));
            return MCI_StatusMode(kAlias) == "stopped";
        }, 10000)) << c.what;
        EXPECT_LE(maxPosition, 5100) << c.what;
        EXPECT_NEAR(MCI_Position(kAlias), 5000, 60) << c.what;
        MCI_Close(kAlias);
    }
}

// A header that no reader can check before the stream is played: a FLAC file whose
// stream information counts a minute of samples in 5 s of audio. The length shown at
// open is the claim; the end of the stream is the end of the track, and there the
// stream's length wins: the position does not jump to the claimed minute.
TEST(EngineExactLength, TheEndOfTheStreamWinsOverALongerClaim) {
    UseFakeAudioSink();
    TestEnv env;
    const QString flac = env.root() + "/claims-a-minute.flac";
    QProcess sox;
    sox.start("sox", {TestEnv::media("tone-5s.wav"), flac});
    ASSERT_TRUE(sox.waitForFinished(30000) && sox.exitCode() == 0) << "sox";
    {
        // STREAMINFO's sample rate (20 bits), channels (3), bits (5) and total samples
        // (36) in the eight bytes from offset 18.
        QFile f(flac);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        ASSERT_TRUE(bytes.startsWith("fLaC"));
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | uint8_t(bytes[18 + i]);
        ASSERT_EQ(v & ((1ull << 36) - 1), 5ull * 44100);
        v = (v & ~((1ull << 36) - 1)) | 60ull * 44100;
        for (int i = 0; i < 8; ++i) bytes[18 + i] = char(v >> (56 - 8 * i));
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    ASSERT_EQ(MCI_Open(0, kAlias, flac, "MPEGVideo").toStdString(), "Success");
    EXPECT_EQ(MCI_LengthMs(kAlias), 60000);
    QString from = "4000", to;
    ASSERT_EQ(MCI_Play(kAlias, from, to).toStdString(), "Success");
    int32_t maxPosition = 0;
    ASSERT_TRUE(WaitFor([&] {
        maxPosition = std::max(maxPosition, MCI_Position(kAlias));
        return MCI_StatusMode(kAlias) == "stopped";
    }, 10000));
    EXPECT_LE(maxPosition, 5100);
    EXPECT_NEAR(MCI_Position(kAlias), 5000, 60);
    EXPECT_NEAR(MCI_LengthMs(kAlias), 5000, 60);
    int32_t lengthCache = 0;
    EXPECT_TRUE(MCI_IsAtEnd(kAlias, lengthCache));
    MCI_Close(kAlias);
}

}  // namespace
