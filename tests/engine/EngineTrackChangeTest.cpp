// Fast track changes, as a media key held down sends them: a burst of closes, opens
// and plays of every kind of file gives back what it took once it is over (file
// descriptors, threads and, roughly, memory), with the closed tracks' pipelines the
// device keeps for later opens counted in the level before the burst; so do tracks
// played to their end before the next is opened. And the play
// button's sequences on one track (play, pause, play, play again at once): every play
// plays, and a resume of a track that stopped before its end plays on from there.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// The sanitizers' allocators keep freed memory back on purpose (the address
// sanitizer's quarantine, the thread sanitizer's own heap): memory is only compared
// without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryComparable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kMemoryComparable = false;
#else
constexpr bool kMemoryComparable = true;
#endif
#else
constexpr bool kMemoryComparable = true;
#endif

struct Level {
    int fds = 0;
    long threads = 0;
    long rssKb = 0;
};

// A number of /proc/self/status ("Threads:", "VmRSS:" in kB); -1 when it cannot be read.
long Status(const char* key) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(std::strlen(key))).trimmed().split(' ').front().toLong();
    return -1;
}

Level Now() {
    Level l;
    l.fds = int(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
    l.threads = Status("Threads:");
    l.rssKb = Status("VmRSS:");
    return l;
}

std::ostream& operator<<(std::ostream& os, const Level& l) {
    return os << l.fds << " fds, " << l.threads << " threads, " << l.rssKb / 1024 << " MiB";
}

// The level once closed tracks have finished stopping: the same descriptors and
// threads for two seconds (at most thirty seconds' wait).
Level Settled() {
    Level last = Now();
    int steady = 0;
    const int64_t end = NowMs() + 30000;
    while (steady < 8 && NowMs() < end) {
        SleepMs(250);
        const Level now = Now();
        steady = now.fds == last.fds && now.threads == last.threads ? steady + 1 : 0;
        last = now;
    }
    return last;
}

class TrackChanges : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "pulsesink") {
            QString error;
            ASSERT_TRUE(pulse_.Start(env_.root() + "/pulse", error)) << error.toStdString();
        }
        qputenv("TINDREL_AUDIO_SINK", GetParam());
    }
    void TearDown() override { MCI_Close(kAlias); }

    // count changes, as the player makes them: close, open, play, a look at the mode
    // and position, and 0 to 30 ms before the next.
    void Burst(int count, std::mt19937& rng) {
        static const char* const kinds[] = {
            "tone-5s.mp3",      // opened without a pipeline, the chain at its play
            "vbr-noxing.mp3",   // the chain, prerolled at its open
            "tone-5s.wav",      // the chain for PCM
            "tone-5s.wma",      // playbin
            "video-5s.mp4",     // playbin with a picture (no window: frames dropped)
        };
        for (int i = 0; i < count; ++i) {
            MCI_Close(kAlias);
            ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media(kinds[rng() % std::size(kinds)]), "MPEGVideo"), "Success");
            QString from, to;
            ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
            MCI_StatusMode(kAlias);
            MCI_Position(kAlias);
            SleepMs(int(rng() % 31));
        }
        ASSERT_EQ(MCI_Close(kAlias), "Success");
    }

    TestEnv env_;
    PulseServer pulse_;
};

TEST_P(TrackChanges, ABurstGivesBackWhatItTook) {
    std::mt19937 rng(20);
    // The device's kept pipelines and GStreamer's own set-up belong to the level before.
    Burst(20, rng);
    const Level before = Settled();

    Burst(200, rng);
    Level after = Settled();
    // Idle threads of GStreamer's pool end by themselves after a while.
    WaitFor([&] { return (after = Now()).threads <= before.threads; }, 30000);

    EXPECT_LE(after.fds, before.fds) << "before: " << before << "; after: " << after;
    EXPECT_LE(after.threads, before.threads) << "before: " << before << "; after: " << after;
    // Memory roughly: what 200 tracks' decoders used is given back (a burst of video
    // tracks kept hundreds of megabytes).
    if (kMemoryComparable) {
        EXPECT_LE(after.rssKb, before.rssKb + 64 * 1024) << "before: " << before << "; after: " << after;
    }
}

// Tracks that play to their end before the next one is opened, as short tracks do
// between the bursts of a held media key: each pipeline that reached its end is freed
// or kept once closed, never left behind (each one left holds its bus's two
// descriptors).
TEST_P(TrackChanges, TracksPlayedToTheirEndGiveBackWhatTheyTook) {
    static const char* const kinds[] = {"tone-5s.mp3", "vbr-noxing.mp3", "tone-5s.wav"};
    auto playToTheEnd = [](const char* file) {
        SCOPED_TRACE(file);
        ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media(file), "MPEGVideo"), "Success");
        const int64_t length = MCI_LengthMs(kAlias);
        ASSERT_GT(length, 1000);
        QString from = QString::number(length - 300), to;
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
        ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 10000))
            << MCI_StatusMode(kAlias).toStdString() << " at " << MCI_Position(kAlias);
        ASSERT_EQ(MCI_Close(kAlias), "Success");
    };
    for (const char* file : kinds) playToTheEnd(file);   // the kept pipelines
    const Level before = Settled();
    for (int round = 0; round < 4; ++round)
        for (const char* file : kinds) playToTheEnd(file);
    const Level after = Settled();
    EXPECT_LE(after.fds, before.fds) << "before: " << before << "; after: " << after;
}

// The play button on a loaded track, as users press it: play, pause, play (a resume),
// and play again before half a second has gone (from the start). Each time the
// position runs on from the start, many times over.
TEST_P(TrackChanges, PlayPausePlayAndPlayAgainAlwaysPlay) {
    std::mt19937 rng(8);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media(round % 2 ? "vbr-noxing.mp3" : "tone-60s.mp3"), "MPEGVideo"),
                  "Success");
        SleepMs(200);   // loaded and left waiting
        QString from, to;
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
        SleepMs(1300);
        ASSERT_EQ(MCI_Pause(kAlias), "Success");
        SleepMs(1000);
        ASSERT_EQ(MCI_Resume(kAlias), "Success");
        ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "playing"; }, 2000)) << MCI_StatusMode(kAlias).toStdString();
        SleepMs(int(rng() % 500));
        from.clear();
        to.clear();
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
        EXPECT_TRUE(WaitFor([] { return MCI_Position(kAlias) >= 300; }, 3000))
            << MCI_StatusMode(kAlias).toStdString() << " at " << MCI_Position(kAlias);
        EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
        ASSERT_EQ(MCI_Close(kAlias), "Success");
    }
}

// A track that stopped before its end (here at the end of a play range) and is
// resumed plays on from where it stopped: the play button resumes a track that is
// not at its end.
TEST_P(TrackChanges, ResumeOfATrackStoppedBeforeItsEndPlaysOn) {
    for (const char* file : {"tone-5s.mp3", "vbr-noxing.mp3", "tone-5s.wma"}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media(file), "MPEGVideo"), "Success");
        QString from = "0", to = "400";
        ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
        ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 3000));
        ASSERT_EQ(MCI_Position(kAlias), 400);
        ASSERT_EQ(MCI_Resume(kAlias), "Success");
        EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
        EXPECT_TRUE(WaitFor([] { return MCI_Position(kAlias) >= 700; }, 3000))
            << MCI_StatusMode(kAlias).toStdString() << " at " << MCI_Position(kAlias);
        // Still playing, on its way to the end, not stopped at an end of its own.
        EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
        EXPECT_LT(MCI_Position(kAlias), 4000);
        ASSERT_EQ(MCI_Close(kAlias), "Success");
    }
}

INSTANTIATE_TEST_SUITE_P(Sinks, TrackChanges, testing::Values("fakesink sync=true", "pulsesink"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string sink = info.param;
                             return sink.substr(0, sink.find(' '));
                         });

}  // namespace
