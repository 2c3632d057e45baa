// Files whose contents would keep the engine busy to no end: a pile of ID3v2 tags in
// front of the audio, and a long run of zeros after it (a download preallocated and cut
// short). Each opens at once, with the length of its audio, and plays that audio and no
// more, or fails at once as a file that cannot be played.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"
#include "platform/Mci.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray ReadMedia(const QString& name) {
    QFile f(TestEnv::media(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// n empty ID3v2.3 tags, one after another (each only its ten-byte header).
QByteArray EmptyTags(int n) {
    static const char kTag[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    QByteArray tags;
    for (int i = 0; i < n; ++i) tags.append(kTag, sizeof kTag);
    return tags;
}

// The bytes this process has read through read(2) and its kind so far, its threads'
// included (/proc/self/io "rchar"); -1 when it cannot be told.
int64_t BytesRead() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Waits for the track to stop, for at most timeoutMs.
bool WaitStopped(int timeoutMs) {
    return WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, timeoutMs);
}

class EngineFileContent : public testing::Test {
protected:
    void SetUp() override { UseFakeAudioSink(); }
    void TearDown() override { MCI_Close(kAlias); }
    TestEnv env;
};

// The audio behind 5,000 tags opens at once with its length and plays to its end, as
// it does behind one: the chain steps over every tag.
TEST_F(EngineFileContent, AudioBehindThousandsOfTagsPlays) {
    const QString path = env.writeFile("stacked.mp3", EmptyTags(5000) + ReadMedia("rate-192k-48000-stereo.mp3"));
    ASSERT_EQ(MCI_Open(0, kAlias, path, "MPEGVideo").toStdString(), "Success");
    EXPECT_NEAR(MCI_LengthMs(kAlias), 3000, 60);
    QString from, to;
    ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    ASSERT_TRUE(WaitFor([] { return MCI_Position(kAlias) >= 1000; }, 5000));
    ASSERT_TRUE(WaitStopped(10000));
    EXPECT_NEAR(MCI_Position(kAlias), 3000, 60);
}

// Anything else behind such a pile is no file the engine can play, and is told so at
// once (playbin would stack a tag reader for each tag, and not be ready in minutes).
// A few tags in front of a WAVE file are playbin's as ever.
TEST_F(EngineFileContent, OtherDataBehindThousandsOfTagsFailsAsABadFile) {
    const QByteArray wave = ReadMedia("tone-5s.wav");
    ASSERT_FALSE(wave.isEmpty());
    const QString piled = env.writeFile("stacked.wav", EmptyTags(5000) + wave);
    EXPECT_EQ(MCI_Open(0, kAlias, piled, "MPEGVideo").toStdString(),
              platform::MciErrorText(platform::MCIERR_UNSUPPORTED_FILE));
    EXPECT_EQ(MCI_StatusMode(kAlias), "ERROR");
    const QString few = env.writeFile("few.wav", EmptyTags(3) + wave);
    ASSERT_EQ(MCI_Open(0, kAlias, few, "MPEGVideo").toStdString(), "Success");
    EXPECT_NEAR(MCI_LengthMs(kAlias), 5000, 100);
}

// Audio followed by a gigabyte of zeros (a sparse file): the length is the audio's, the
// track stops where the audio ends, and the engine reads the audio, not the zeros.
TEST_F(EngineFileContent, AZeroTailIsNotRead) {
    constexpr int64_t kFileSize = 1ll << 30;
    constexpr int64_t kReadBound = 64ll << 20;   // the audio, the engine's own files, slack
    const struct {
        const char* media;
        int32_t lengthMs;
    } cases[] = {
        {"rate-192k-48000-stereo.mp3", 3000},   // an Info frame whose byte count is the audio's
        {"vbr-noxing.mp3", 5000},               // no length of its own: its frames are counted
    };
    for (const auto& c : cases) {
        const QString path = env.writeFile(QStringLiteral("tail-%1").arg(c.media), ReadMedia(c.media));
        {
            QFile f(path);
            ASSERT_TRUE(f.resize(kFileSize)) << c.media;
        }
        const int64_t before = BytesRead();
        ASSERT_GE(before, 0);
        ASSERT_EQ(MCI_Open(0, kAlias, path, "MPEGVideo").toStdString(), "Success") << c.media;
        EXPECT_NEAR(MCI_LengthMs(kAlias), c.lengthMs, 100) << c.media;
        QString from = QString::number(c.lengthMs - 1000), to;
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success") << c.media;
        ASSERT_TRUE(WaitStopped(30000)) << c.media;
        EXPECT_NEAR(MCI_Position(kAlias), c.lengthMs, 100) << c.media;
        EXPECT_LT(BytesRead() - before, kReadBound) << c.media;
        MCI_Close(kAlias);
        QFile::remove(path);
    }
}

}  // namespace
