// Play after a track has waited: a track opened and left waiting, a track whose
// pipeline was kept from an earlier one, and a paused track all play on at once
// however long they waited. The position runs with the audio sink's clock, so a sink
// whose clock stands still shows as a position that stays where it was. Run with the
// test sink and with PulseAudio (a server the test starts for itself), named and as
// the desktop's default, and with a file whose headers give its length (opened
// without a pipeline until its first play) and one without (prerolled at its open).

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace {

constexpr int kWaitMs = 1500;
// Well below the wait: a clock that stood still for it cannot pass.
constexpr int kOnsetLimitMs = 600;

constexpr const char* kTestSink = "fakesink sync=true";

// The audio sink's description ("": the desktop's default) and the file played.
using Case = std::tuple<const char*, const char*>;

class FirstPlay : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const std::string sink = std::get<0>(GetParam());
        if (sink != kTestSink) {
            QString error;
            ASSERT_TRUE(pulse_.Start(env_.root() + "/pulse", error)) << error.toStdString();
        }
        qputenv("TINDREL_AUDIO_SINK", sink.c_str());
    }
    static const char* File() { return std::get<1>(GetParam()); }
    void TearDown() override { MCI_Close(kAlias); }

    // How late the position starts to run after start(): the time until it is 200 ms
    // past from, less those 200 ms; -1 when it does not get there within two seconds.
    static int64_t LateMs(const std::function<QString()>& start, int32_t from) {
        const int64_t t0 = NowMs();
        if (start() != "Success") return -1;
        if (!WaitFor([&] { return MCI_Position(kAlias) >= from + 200; }, 2000)) return -1;
        return NowMs() - t0 - 200;
    }
    static QString Play() {
        QString from, to;
        return MCI_Play(kAlias, from, to);
    }
    static QString Resume() { return MCI_Resume(kAlias); }
    static void Open() {
        ASSERT_EQ(MCI_Open(0, kAlias, TestEnv::media(File()), "MPEGVideo"), "Success");
    }

    TestEnv env_;
    PulseServer pulse_;
};

TEST_P(FirstPlay, PlaysAtOnceAfterAWait) {
    // A track opened and left waiting.
    Open();
    SleepMs(kWaitMs);
    int64_t late = LateMs(Play, 0);
    EXPECT_GE(late, -50) << "first play after an open";
    EXPECT_LE(late, kOnsetLimitMs) << "first play after an open";

    // A paused track.
    ASSERT_EQ(MCI_Pause(kAlias), "Success");
    const int32_t held = MCI_Position(kAlias);
    SleepMs(kWaitMs);
    late = LateMs(Resume, held);
    EXPECT_GE(late, -50) << "resume after a pause";
    EXPECT_LE(late, kOnsetLimitMs) << "resume after a pause";

    // The next open reuses the closed track's pipeline.
    ASSERT_EQ(MCI_Close(kAlias), "Success");
    Open();
    SleepMs(kWaitMs);
    late = LateMs(Play, 0);
    EXPECT_GE(late, -50) << "first play after an open into a kept pipeline";
    EXPECT_LE(late, kOnsetLimitMs) << "first play after an open into a kept pipeline";

    // Resume of a track never started plays it from its start, at once too.
    ASSERT_EQ(MCI_Close(kAlias), "Success");
    Open();
    SleepMs(kWaitMs);
    late = LateMs(Resume, 0);
    EXPECT_GE(late, -50) << "resume of a track never started";
    EXPECT_LE(late, kOnsetLimitMs) << "resume of a track never started";

    // An empty range plays nothing; the play after it still plays at once.
    ASSERT_EQ(MCI_Close(kAlias), "Success");
    Open();
    QString at = "1000", same = "1000";
    ASSERT_EQ(MCI_Play(kAlias, at, same), "Success");
    SleepMs(kWaitMs);
    late = LateMs(Play, 0);
    EXPECT_GE(late, -50) << "play after an empty range";
    EXPECT_LE(late, kOnsetLimitMs) << "play after an empty range";
}

INSTANTIATE_TEST_SUITE_P(
    Sinks, FirstPlay,
    testing::Combine(testing::Values(kTestSink, "pulsesink", ""),
                     // 5 s each: the first with an Info frame, the second without.
                     testing::Values("tone-5s.mp3", "vbr-noxing.mp3")),
    [](const testing::TestParamInfo<Case>& info) {
        const std::string sink = std::get<0>(info.param);
        std::string file = std::get<1>(info.param);
        file = file.substr(0, file.find('.'));
        std::replace(file.begin(), file.end(), '-', '_');
        return (sink.empty() ? std::string("desktop_default") : sink.substr(0, sink.find(' '))) + "_" + file;
    });

}  // namespace
