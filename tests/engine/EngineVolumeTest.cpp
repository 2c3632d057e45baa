// The player's own output volume: kept exactly as set, applied to the stream that
// plays and to every stream opened later, a change made to the stream from the
// desktop's mixer shows in the next read, and the volume and mute state of one run
// come back in the next. The stream's real volume is read back from a PulseAudio
// server the test starts for itself.

#include "EngineSupport.h"
#include "TestEnv.h"
#include "media/ModuleMCI.h"
#include "platform/OutputVolumeStore.h"
#include "platform/Settings.h"
#include "platform/WaveOut.h"

#include <QDir>
#include <QProcess>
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

TEST(KeptOutputVolume, OnlyAWholeRecordCounts) {
    struct Case { const char* volume; const char* mute; uint32_t wantVolume; const char* wantMute; };
    const Case cases[] = {
        {"2147516416", "", 0x80008000u, ""},
        {"65537", "32768", 0x00010001u, "32768"},
        {"0", "0", 0u, "0"},
        {"4294967295", "65535", 0xFFFFFFFFu, "65535"},
        // Missing or damaged: full volume, sound on.
        {"", "", 0xFFFFFFFFu, ""},
        {"", "32768", 0xFFFFFFFFu, ""},
        {"4294967296", "", 0xFFFFFFFFu, ""},
        {"-1", "", 0xFFFFFFFFu, ""},
        {" 65537", "", 0xFFFFFFFFu, ""},
        {"0x10001", "", 0xFFFFFFFFu, ""},
        {"1e5", "", 0xFFFFFFFFu, ""},
        {"65537", "65536", 0xFFFFFFFFu, ""},
        {"65537", "half", 0xFFFFFFFFu, ""},
        {"65537", "+5", 0xFFFFFFFFu, ""},
    };
    for (const Case& c : cases) {
        const auto kept = platform::ParseKeptOutputVolume(c.volume, c.mute);
        EXPECT_EQ(kept.volume, c.wantVolume) << c.volume << " / " << c.mute;
        EXPECT_EQ(kept.muteLevel, QString(c.wantMute)) << c.volume << " / " << c.mute;
    }
}

// What one run leaves in the settings store comes back at the next start.
TEST(KeptOutputVolume, ChangesAreStoredAndRestored) {
    TestEnv env;
    const QString app = "Velmoran";
    auto stored = [&](const char* key) { return platform::GetSetting(app, "Wave Out", key, "(none)"); };
    // Nothing is stored before the program restores its volume.
    ASSERT_EQ(platform::waveOutSetVolume(0, 0x12341234u), 0u);
    EXPECT_EQ(stored("Volume"), "(none)");

    // A first run: full volume, sound on; then bar 10 and mute.
    EXPECT_EQ(platform::RestoreOutputVolume(app), QString());
    uint32_t read = 0;
    ASSERT_EQ(platform::waveOutGetVolume(0, &read), 0u);
    EXPECT_EQ(read, 0xFFFFFFFFu);
    platform::waveOutSetVolume(0, 0x80008000u);
    platform::waveOutSetVolume(0, 0x00010001u);
    platform::KeepMuteLevel("32768");
    EXPECT_EQ(stored("Volume"), "65537");
    EXPECT_EQ(stored("Mute Level"), "32768");

    // The next start takes both back.
    platform::waveOutSetVolume(0, 0x00010001u);
    EXPECT_EQ(platform::RestoreOutputVolume(app), "32768");
    ASSERT_EQ(platform::waveOutGetVolume(0, &read), 0u);
    EXPECT_EQ(read, 0x00010001u);

    // Unmuted: the level, sound on.
    platform::waveOutSetVolume(0, 0x80008000u);
    platform::KeepMuteLevel("");
    EXPECT_EQ(stored("Mute Level"), "");
    EXPECT_EQ(platform::RestoreOutputVolume(app), QString());
    ASSERT_EQ(platform::waveOutGetVolume(0, &read), 0u);
    EXPECT_EQ(read, 0x80008000u);

    // A damaged record: full volume, sound on.
    platform::SaveSetting(app, "Wave Out", "Volume", "32768,32768");
    platform::SaveSetting(app, "Wave Out", "Mute Level", "12345");
    EXPECT_EQ(platform::RestoreOutputVolume(app), QString());
    ASSERT_EQ(platform::waveOutGetVolume(0, &read), 0u);
    EXPECT_EQ(read, 0xFFFFFFFFu);
}

// Run with pulsesink named, and with the desktop's default sink (no sink named).
class WaveOutOnPulseAudio : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(pulse_.Start(env.root() + "/pulse", error)) << error.toStdString();
        qputenv("TINDREL_AUDIO_SINK", GetParam());
        platform::RestoreOutputVolume("Velmoran");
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
    // ... and kept for the next run.
    EXPECT_EQ(platform::GetSetting("Velmoran", "Wave Out", "Volume"), QString::number(read));
}

// The first play of a track that was opened and left waiting: the stream it plays
// into is made anew just before it plays (GstTrack::Play), and that stream sounds at
// the player's volume, which stays as set: the new stream's level is not taken for a
// change made in the desktop's mixer. Every kind of file, whether its pipeline is
// built at its open (FLAC, Ogg, M4A, an MP3 without an Info frame) or at its first
// play (an MP3 with one, WAV).
TEST_P(WaveOutOnPulseAudio, FirstPlayAfterAWaitKeepsTheVolume) {
    const QString made = env.root() + "/kinds";
    QDir().mkpath(made);
    const QString tone = TestEnv::media("tone-5s.wav");
    struct Kind { const char* name; QString path; QStringList make; };
    const std::vector<Kind> kinds = {
        {"MP3 with an Info frame", TestEnv::media("tone-5s.mp3"), {}},
        {"MP3 without an Info frame", TestEnv::media("vbr-noxing.mp3"), {}},
        {"WAV", tone, {}},
        {"FLAC", made + "/tone.flac", {"sox", tone, made + "/tone.flac"}},
        {"Ogg", made + "/tone.ogg", {"sox", tone, made + "/tone.ogg"}},
        {"M4A", made + "/tone.m4a",
         {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-i", tone, "-c:a", "aac",
          "-b:a", "128k", made + "/tone.m4a"}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        if (!kind.make.isEmpty()) {
            QProcess p;
            p.start(kind.make.front(), kind.make.mid(1));
            ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << kind.make.join(' ').toStdString();
        }
        ASSERT_EQ(platform::waveOutSetVolume(0, 0x80008000u), 0u);
        ASSERT_EQ(MCI_Open(0, "First", kind.path, "MPEGVideo"), "Success");
        SleepMs(1000);   // well past the wait after which a play makes its stream anew
        PlayWhole("First");
        EXPECT_TRUE(WaitForInputs(1, RawOf(0x8000))) << Pactl({"list", "sink-inputs"}).toStdString();
        // It stays there, and the player's volume with it.
        const int64_t end = NowMs() + 1500;
        uint32_t read = 0;
        bool kept = true;
        while (kept && NowMs() < end) {
            ASSERT_EQ(platform::waveOutGetVolume(0, &read), 0u);
            const auto inputs = Inputs();
            kept = read == 0x80008000u && inputs.size() == 1 && std::abs(inputs[0].volume - RawOf(0x8000)) <= 70;
            SleepMs(20);
        }
        EXPECT_TRUE(kept) << std::hex << read << std::dec << "\n" << Pactl({"list", "sink-inputs"}).toStdString();
        EXPECT_EQ(platform::GetSetting("Velmoran", "Wave Out", "Volume"), QString::number(0x80008000u));
        MCI_Close("First");
        ASSERT_TRUE(WaitFor([&] { return Inputs().empty(); }, 5000)) << Pactl({"list", "sink-inputs"}).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sinks, WaveOutOnPulseAudio, testing::Values("pulsesink", ""),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? info.param : "desktop_default");
                         });

}  // namespace
