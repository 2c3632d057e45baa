// The player's own output volume: kept exactly as set, applied to the stream that
// plays and to every stream opened later, and a change made to the stream from the
// desktop's mixer shows in the next read. The stream's real volume is read back from
// a PulseAudio server the test starts for itself.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"
#include "platform/WaveOut.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(WaveOutVolume, KeepsTheValueAsSet) {
    for (const uint32_t value : {0xFFFFFFFFu, 0x80008000u, 0x00010001u, 0x12345678u, 0u}) {
        ASSERT_EQ(platform::waveOutSetVolume(0, value), 0u);
        uint32_t read = 0xDEADBEEF;
        ASSERT_EQ(platform::waveOutGetVolume(0, &read), 0u);
        EXPECT_EQ(read, value);
    }
    uint32_t read = 0;
    EXPECT_NE(platform::waveOutGetVolume(1, &read), 0u);
    EXPECT_NE(platform::waveOutSetVolume(1, 0), 0u);
    EXPECT_NE(platform::waveOutGetVolume(0, nullptr), 0u);
    platform::waveOutSetVolume(0, 0xFFFFFFFFu);
}

// Run with pulsesink named, and with the desktop's default sink (no sink named).
class WaveOutOnPulseAudio : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(pulse_.Start(env.root() + "/pulse", error)) << error.toStdString();
        qputenv("TINDREL_AUDIO_SINK", GetParam());
    }
    void TearDown() override {
        MCI_Close("First");
        MCI_Close("Second");
        platform::waveOutSetVolume(0, 0xFFFFFFFFu);
    }
    QString Pactl(const QStringList& args) { return pulse_.Pactl(args); }
    // The sink inputs (streams) in the order they were made, with their raw volume of
    // the left channel (65536 is full).
    struct Input { int index; int volume; };
    std::vector<Input> Inputs() {
        std::vector<Input> inputs;
        static const QRegularExpression head("^Sink Input #(\\d+)");
        static const QRegularExpression vol("^\\s*Volume: front-left: (\\d+)");
        for (const QString& line : Pactl({"list", "sink-inputs"}).split('\n')) {
            if (auto m = head.match(line); m.hasMatch()) inputs.push_back({m.captured(1).toInt(), -1});
            else if (auto v = vol.match(line); v.hasMatch() && !inputs.empty()) inputs.back().volume = v.captured(1).toInt();
        }
        return inputs;
    }
    // The raw PulseAudio volume of a level written to both channels. The level is an
    // amplitude factor; PulseAudio's raw volume is on its cubic scale: 65536 times the
    // cube root of the amplitude.
    static int RawOf(uint32_t channel) { return int(std::lround(std::cbrt(channel / 65535.0) * 65536.0)); }
    bool WaitForInputs(size_t count, int raw) {
        return WaitFor([&] {
            const auto inputs = Inputs();
            if (inputs.size() != count) return false;
            for (const Input& i : inputs)
                if (std::abs(i.volume - raw) > 70) return false;
            return true;
        }, 5000);
    }
    static void PlayWhole(const QString& alias) {
        QString from, to;
        ASSERT_EQ(MCI_Play(alias, from, to), "Success");
    }

    TestEnv env;
    PulseServer pulse_;
};

TEST_P(WaveOutOnPulseAudio, AppliedToOpenAndLaterStreamsAndFollowsTheMixer) {
    ASSERT_EQ(platform::waveOutSetVolume(0, 0xC000C000u), 0u);
    ASSERT_EQ(MCI_Open(0, "First", TestEnv::media("tone-60s.mp3"), "MPEGVideo"), "Success");
    PlayWhole("First");
    EXPECT_TRUE(WaitForInputs(1, RawOf(0xC000))) << Pactl({"list", "sink-inputs"}).toStdString();

    // A change reaches the stream that plays ...
    ASSERT_EQ(platform::waveOutSetVolume(0, 0x80008000u), 0u);
    EXPECT_TRUE(WaitForInputs(1, RawOf(0x8000))) << Pactl({"list", "sink-inputs"}).toStdString();
    // ... and a stream opened later starts with it.
    ASSERT_EQ(MCI_Open(0, "Second", TestEnv::media("tone-60s.mp3"), "MPEGVideo"), "Success");
    PlayWhole("Second");
    EXPECT_TRUE(WaitForInputs(2, RawOf(0x8000))) << Pactl({"list", "sink-inputs"}).toStdString();
    uint32_t read = 0;
    ASSERT_EQ(platform::waveOutGetVolume(0, &read), 0u);
    EXPECT_EQ(read, 0x80008000u);   // our own change is not taken for the mixer's

    // The desktop's mixer sets the first stream to a quarter of its scale (raw 16384):
    // an amplitude of a quarter cubed, 1/64.
    const auto inputs = Inputs();
    ASSERT_EQ(inputs.size(), 2u);
    Pactl({"set-sink-input-volume", QString::number(inputs[0].index), "16384"});
    const uint32_t expected = 0x0400;
    EXPECT_TRUE(WaitFor([&] {
        platform::waveOutGetVolume(0, &read);
        return std::abs(int(read & 0xFFFF) - int(expected)) <= 40 && (read >> 16) == (read & 0xFFFF);
    }, 3000)) << std::hex << read;
    // The player's volume is now the mixer's, on the other stream as well.
    EXPECT_TRUE(WaitForInputs(2, 16384)) << Pactl({"list", "sink-inputs"}).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sinks, WaveOutOnPulseAudio, testing::Values("pulsesink", ""),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? info.param : "desktop_default");
                         });

}  // namespace
