// FLAC lengths read from the STREAMINFO block alone, against the sample counts the
// files were made with and ffprobe's duration, and the open and play of such a file,
// which builds its pipeline only at the first play.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"
#include "platform/ExactLength.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <cmath>

namespace {

bool RunTool(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) return false;
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A tone of exactly `samples` samples at `rate` Hz, encoded by flac.
QString MakeFlac(const QString& folder, const QString& name, int rate, int samples) {
    const QString wav = folder + "/" + name + ".wav", flac = folder + "/" + name;
    // The rate before -n: the count of samples is taken at it.
    if (!RunTool("sox", {"-r", QString::number(rate), "-n", "-c", "2", "-b", "16", wav, "synth",
                     QString::number(samples) + "s", "sine", "440"}))
        return QString();
    return RunTool("flac", {"-s", "-f", wav, "-o", flac}) ? flac : QString();
}

class FlacLength : public ::testing::Test {
protected:
    TestEnv env;
};

TEST_F(FlacLength, StreamInfoGivesTheSamplesAtTheRate) {
    struct Case {
        int rate, samples;
        int64_t ms;
    };
    const Case cases[] = {
        {44100, 220500, 5000},   // 5 s
        {48000, 59256, 1235},    // 1234.5 ms: rounded to the nearest
        {22050, 66150, 3000},
        {96000, 9599, 100},      // 99.99 ms
    };
    for (const Case& c : cases) {
        const QString flac = MakeFlac(env.root(), QString("t%1-%2.flac").arg(c.rate).arg(c.samples), c.rate, c.samples);
        ASSERT_FALSE(flac.isEmpty());
        EXPECT_EQ(platform::ExactLengthMs(flac.toStdString()), c.ms) << flac.toStdString();
        QByteArray out;
        ASSERT_TRUE(RunTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", flac}, &out));
        EXPECT_NEAR(out.trimmed().toDouble() * 1000.0, double(c.ms), 1.0) << flac.toStdString();
    }
}

TEST_F(FlacLength, AnUnknownSampleCountOrAnotherBlockFirstIsNotVouchedFor) {
    const QString flac = MakeFlac(env.root(), "t.flac", 44100, 44100);
    ASSERT_FALSE(flac.isEmpty());
    ASSERT_EQ(platform::ExactLengthMs(flac.toStdString()), 1000);
    QFile f(flac);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    QByteArray unknown = bytes;   // total samples (the last 36 bits of bytes 13..17 of STREAMINFO) 0
    unknown[8 + 13] = char(uint8_t(unknown[8 + 13]) & 0xF0);
    for (int i = 14; i < 18; ++i) unknown[8 + i] = 0;
    const QString u = env.writeFile("unknown.flac", unknown);
    EXPECT_EQ(platform::ExactLengthMs(u.toStdString()), 0);

    QByteArray other = bytes;   // the first block is not STREAMINFO
    other[4] = char((uint8_t(other[4]) & 0x80) | 1);
    EXPECT_EQ(platform::ExactLengthMs(env.writeFile("other.flac", other).toStdString()), 0);

    EXPECT_EQ(platform::ExactLengthMs(env.writeFile("short.flac", bytes.left(30)).toStdString()), 0);
}

TEST_F(FlacLength, OpenedWithoutPipelineAndPlayedLikeAnyOther) {
    UseFakeAudioSink();
    const QString flac = MakeFlac(env.root(), "tone.flac", 44100, 44100 * 3);
    ASSERT_FALSE(flac.isEmpty());
    ASSERT_EQ(MCI_Open(0, kAlias, flac, "MPEGVideo"), "Success");
    EXPECT_EQ(MCI_LengthMs(kAlias), 3000);
    EXPECT_EQ(MCI_StatusMode(kAlias), "stopped");
    QString from = "2500", to;
    ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    EXPECT_EQ(MCI_LengthMs(kAlias), 3000);
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 5000));
    EXPECT_EQ(MCI_Position(kAlias), 3000);
    MCI_Close(kAlias);
}

}  // namespace

namespace {

// An MP3 file behind an ID3v2 header whose size runs far past the file's end (a damaged
// tag): nothing in its headers vouches for a length, yet it opens and plays. Its title
// is its file name (tests/playlist/TrackTitleRichTest.cpp).
TEST(DamagedId3v2, AnMp3BehindADamagedHeaderStillPlays) {
    TestEnv env;
    UseFakeAudioSink();
    QFile tone(TestEnv::media("tone-5s.mp3"));
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    const QString path = env.writeFile("Damaged Song.mp3",
                                       QByteArray("ID3\x03\0\0\x7f\x7f\x7f\x7fTIT2", 14) + tone.readAll());
    ASSERT_EQ(MCI_Open(0, kAlias, path, "MPEGVideo"), "Success");
    EXPECT_GT(MCI_LengthMs(kAlias), 4000);
    QString from, to;
    ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
    ASSERT_TRUE(WaitFor([] { return MCI_Position(kAlias) > 300; }, 5000));
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    MCI_Close(kAlias);
}

}  // namespace
