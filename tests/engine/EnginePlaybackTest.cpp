// Every format the player plays, for real: open, length, play from the start with the
// position running in real time, pause and resume, a play range to the end, the end
// itself, close. Then the finer points of play ranges on one file.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"
#include "platform/Mci.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdlib>

namespace {

struct Format {
    const char* file;
    int lengthMs;      // the length the file was made with
    int toleranceMs;
    int width, height; // 0 for no picture
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.file; }

class EnginePlayback : public testing::TestWithParam<Format> {
protected:
    void SetUp() override { UseFakeAudioSink(); }
    void TearDown() override { MCI_Close(kAlias); }
};

TEST_P(EnginePlayback, PlaysPausesResumesAndReachesTheEnd) {
    const Format f = GetParam();
    ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media(f.file), "MPEGVideo"), "Success");

    const int32_t length = MCI_LengthMs(kAlias);
    EXPECT_NEAR(length, f.lengthMs, f.toleranceMs);
    EXPECT_EQ(MCI_Length(kAlias), length);   // frames count milliseconds too
    EXPECT_EQ(MCI_VideoSize(kAlias, "cx"), f.width ? f.width : -1);
    EXPECT_EQ(MCI_VideoSize(kAlias, "cy"), f.height ? f.height : -1);
    EXPECT_EQ(MCI_StatusMode(kAlias), "stopped");
    EXPECT_EQ(MCI_Position(kAlias), 0);

    // From the start, the position runs with the clock.
    QString from, to;
    ASSERT_EQ(MCI_Play(kAlias, from, to), "Success");
    EXPECT_EQ(from, "0");
    EXPECT_EQ(to, QString::number(length));
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    ASSERT_TRUE(WaitFor([] { return MCI_Position(kAlias) > 50; }, 2000));
    const int64_t t1 = NowMs();
    const int32_t p1 = MCI_Position(kAlias);
    SleepMs(500);
    const int32_t p2 = MCI_Position(kAlias);
    const int64_t t2 = NowMs();
    EXPECT_NEAR(p2 - p1, t2 - t1, 120);

    // Pause holds the position, resume goes on from it.
    ASSERT_EQ(MCI_Pause(kAlias), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "paused");
    const int32_t held = MCI_Position(kAlias);
    EXPECT_GE(held, p2);
    SleepMs(300);
    EXPECT_NEAR(MCI_Position(kAlias), held, 20);
    EXPECT_EQ(MCI_StatusMode(kAlias), "paused");
    ASSERT_EQ(MCI_Resume(kAlias), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    SleepMs(300);
    EXPECT_GE(MCI_Position(kAlias), held + 150);
    EXPECT_LE(MCI_Position(kAlias), held + 600);

    // From a point near the end to the end: the seek is accurate, the end gives
    // "stopped" at the length.
    QString nearEnd = QString::number(length - 700), toEnd;
    ASSERT_EQ(MCI_Play(kAlias, nearEnd, toEnd), "Success");
    EXPECT_EQ(toEnd, QString::number(length));
    const int32_t afterSeek = MCI_Position(kAlias);
    EXPECT_GE(afterSeek, length - 700 - 5);
    EXPECT_LE(afterSeek, length - 700 + 250);
    int32_t cache = 0;
    EXPECT_FALSE(MCI_IsAtEnd(kAlias, cache));
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) != "playing"; }, 3000));
    EXPECT_EQ(MCI_StatusMode(kAlias), "stopped");
    EXPECT_EQ(MCI_Position(kAlias), length);
    cache = 0;
    EXPECT_TRUE(MCI_IsAtEnd(kAlias, cache));

    EXPECT_EQ(MCI_Close(kAlias), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "ERROR");
    EXPECT_EQ(MCI_Position(kAlias), -1);
}

// Without a Xing header the file holds no length and no gapless information, so the
// encoder's delay and padding (up to about 65 ms here) belong to the stream.
INSTANTIATE_TEST_SUITE_P(Formats, EnginePlayback, testing::Values(
    Format{"tone-5s.mp3", 5000, 50, 0, 0},
    Format{"vbr-xing.mp3", 5000, 50, 0, 0},
    Format{"vbr-noxing.mp3", 5000, 100, 0, 0},
    Format{"tagged.mp3", 5000, 50, 0, 0},
    Format{"tone-5s.wav", 5000, 50, 0, 0},
    Format{"tone-5s.wma", 5000, 50, 0, 0},
    Format{"notes-3s.mid", 3000, 50, 0, 0},
    Format{"video-5s.mpg", 5000, 50, 320, 240},
    Format{"video-5s.mp4", 5000, 50, 320, 240}),
    [](const testing::TestParamInfo<Format>& info) {
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

class EnginePlayRange : public testing::Test {
protected:
    void SetUp() override {
        UseFakeAudioSink();
        ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media("tone-5s.mp3"), "MPEGVideo"), "Success");
    }
    void TearDown() override { MCI_Close(kAlias); }
    static QString Play(const QString& from, const QString& to) {
        QString f = from, t = to;
        return MCI_Play(kAlias, f, t);
    }
};

TEST_F(EnginePlayRange, StopsAtTheEndOfTheRange) {
    ASSERT_EQ(Play("1000", "1300"), "Success");
    EXPECT_GE(MCI_Position(kAlias), 1000);
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 2000));
    EXPECT_EQ(MCI_Position(kAlias), 1300);
    int32_t cache = 0;
    EXPECT_FALSE(MCI_IsAtEnd(kAlias, cache));
    // Stopped stays stopped.
    SleepMs(200);
    EXPECT_EQ(MCI_Position(kAlias), 1300);
    EXPECT_EQ(MCI_StatusMode(kAlias), "stopped");
}

TEST_F(EnginePlayRange, TheEndOfARangeIsNoticedWithoutAsking) {
    // The notice comes by itself, while nobody asks the device anything.
    std::atomic<int> notices{0};
    platform::mciSetEndNotice([&notices] { ++notices; });
    ASSERT_EQ(Play("4700", ""), "Success");
    EXPECT_TRUE(WaitFor([&notices] { return notices.load() > 0; }, 3000));
    EXPECT_EQ(MCI_StatusMode(kAlias), "stopped");
    int32_t cache = 0;
    EXPECT_TRUE(MCI_IsAtEnd(kAlias, cache));
    // The end of a shorter range is an end too.
    const int before = notices.load();
    ASSERT_EQ(Play("1000", "1200"), "Success");
    EXPECT_TRUE(WaitFor([&] { return notices.load() > before; }, 3000));
    // Once removed, no notice comes.
    platform::mciSetEndNotice({});
    const int removed = notices.load();
    ASSERT_EQ(Play("4800", ""), "Success");
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 3000));
    SleepMs(100);
    EXPECT_EQ(notices.load(), removed);
}

TEST_F(EnginePlayRange, TheEndIsKnownWhenItsNoticeComes) {
    // The player asks the device at once when the notice wakes it: by then the device
    // must already know (a notice ahead of the end it announces delays the next track
    // to the next one-second tick). Asked the moment the notice comes, several times.
    std::mutex lock;
    std::condition_variable woken;
    int notices = 0;
    platform::mciSetEndNotice([&] {
        std::lock_guard<std::mutex> g(lock);
        ++notices;
        woken.notify_one();
    });
    for (int i = 0; i < 8; ++i) {
        int before = 0;
        {
            std::lock_guard<std::mutex> g(lock);
            before = notices;
        }
        ASSERT_EQ(Play("4900", ""), "Success") << i;
        std::unique_lock<std::mutex> g(lock);
        ASSERT_TRUE(woken.wait_for(g, std::chrono::seconds(3), [&] { return notices > before; })) << i;
        g.unlock();
        EXPECT_EQ(MCI_StatusMode(kAlias), "stopped") << i;
    }
    platform::mciSetEndNotice({});
}

TEST_F(EnginePlayRange, ResumeOfATrackNeverStartedPlaysFromItsStart) {
    ASSERT_EQ(MCI_Resume(kAlias), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    SleepMs(400);
    EXPECT_GE(MCI_Position(kAlias), 200);
    EXPECT_LE(MCI_Position(kAlias), 700);
}

TEST_F(EnginePlayRange, PlaysAgainAfterTheEndAndAcrossRanges) {
    ASSERT_EQ(Play("4800", ""), "Success");
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 2000));
    // A new range right after the end is not ended by the old end.
    ASSERT_EQ(Play("0", ""), "Success");
    SleepMs(300);
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    EXPECT_GE(MCI_Position(kAlias), 150);
    // A seek while playing lands where asked.
    ASSERT_EQ(Play("3000", ""), "Success");
    EXPECT_GE(MCI_Position(kAlias), 2995);
    EXPECT_LE(MCI_Position(kAlias), 3200);
    // A pause then a play from elsewhere plays.
    ASSERT_EQ(MCI_Pause(kAlias), "Success");
    ASSERT_EQ(Play("500", "900"), "Success");
    EXPECT_EQ(MCI_StatusMode(kAlias), "playing");
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 2000));
    EXPECT_EQ(MCI_Position(kAlias), 900);
}

// Outside the track: a start before 0 plays from 0, an end after the length stops at
// the length, a start after the end is refused.
TEST_F(EnginePlayRange, RangesOutsideTheTrack) {
    ASSERT_EQ(Play("-400", "300"), "Success");
    EXPECT_LE(MCI_Position(kAlias), 100);
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 2000));
    EXPECT_EQ(MCI_Position(kAlias), 300);

    ASSERT_EQ(Play("4900", "99999"), "Success");
    ASSERT_TRUE(WaitFor([] { return MCI_StatusMode(kAlias) == "stopped"; }, 2000));
    EXPECT_EQ(MCI_Position(kAlias), 5000);

    EXPECT_NE(Play("2000", "1000"), "Success");
}

TEST(EngineAliases, TwoAliasesAreTwoDevices) {
    UseFakeAudioSink();
    ASSERT_EQ(MCI_Open(0, "First", TestEnv::media("tone-5s.mp3"), "MPEGVideo"), "Success");
    ASSERT_EQ(MCI_Open(0, "Second", TestEnv::media("notes-3s.mid"), "MPEGVideo"), "Success");
    EXPECT_EQ(MCI_LengthMs("first"), 5000);   // aliases compare without case
    EXPECT_EQ(MCI_LengthMs("Second"), 3000);
    QString from, to;
    ASSERT_EQ(MCI_Play("First", from, to), "Success");
    EXPECT_EQ(MCI_StatusMode("First"), "playing");
    EXPECT_EQ(MCI_StatusMode("Second"), "stopped");
    EXPECT_EQ(MCI_Close("First"), "Success");
    EXPECT_EQ(MCI_StatusMode("First"), "ERROR");
    EXPECT_EQ(MCI_StatusMode("Second"), "stopped");
    EXPECT_EQ(MCI_Close("Second"), "Success");
}

}  // namespace
