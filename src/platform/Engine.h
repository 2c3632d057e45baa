#pragma once
// The playback engine behind the media device: GStreamer pipelines, in a module of
// their own (tindrel-engine.so beside the program) that is loaded when the first
// track needs a pipeline. A start that plays nothing (or only shows the length of an
// MP3 or WAV file whose headers give it) never loads GStreamer's libraries.
//
// The module and the program are built together from the same sources: the entry
// table below is their whole contract, checked by its version.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// One open track with its pipeline. Times are milliseconds from the start of the
// track. Every method runs on the caller's thread (MediaDevice.h tells the rest).
class EngineTrack {
public:
    virtual ~EngineTrack() = default;
    virtual void Service() = 0;   // handles every message waiting on the bus
    virtual uint32_t Play(std::optional<int64_t> from, std::optional<int64_t> to) = 0;
    virtual uint32_t Pause() = 0;
    virtual uint32_t Resume() = 0;
    virtual const char* ModeWord() const = 0;
    virtual int64_t PositionMs() = 0;
    virtual int64_t LengthMs() = 0;
    virtual bool VideoSize(int& width, int& height) = 0;
    virtual void SetVolume(double linear) = 0;   // an amplitude factor, 0..1
    virtual bool TakeMixerVolume(double& linear) = 0;
};

struct EngineEntry {
    static constexpr int kVersion = 2;   // 2: the volume is a linear amplitude factor
    int version;
    // Opens path and prerolls it into window (0: no picture is drawn) at volume
    // (a linear amplitude factor, 0..1). knownLengthMs > 0 is the exact length read from the headers,
    // which the track reports instead of the engine's figure. 0 or an MciError code.
    uint32_t (*open)(const std::string& path, unsigned long window, double volume, int64_t knownLengthMs,
                     std::unique_ptr<EngineTrack>& track);
    // Closes a track (silent when this returns).
    void (*close)(std::unique_ptr<EngineTrack> track);
    // Called once, at load: notice runs on one of the engine's threads as soon as the
    // end of a play range reaches any track's bus.
    void (*setEndNotice)(void (*notice)());
};

// The module's entry table, loaded at the first call; nullptr when the module cannot
// be loaded (missing, or from another build). Caller's thread only.
const EngineEntry* LoadEngine();

}  // namespace platform

// The one symbol the module exports.
extern "C" const platform::EngineEntry* TindrelEngineEntry();
