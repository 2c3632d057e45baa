#pragma once
// One open track of the media device: a GStreamer playbin over one file (the
// engine's track, Engine.h), or, for a file whose headers give its length exactly
// (ExactLength.h: MP3 and WAV audio), the file alone until its first play.
//
// The mode the device reports is its own (what was asked for plus the end of the play
// range seen on the bus), because after the end of a range the pipeline stays in
// PLAYING. Times are milliseconds from the start of the track: the position an MPEG
// program stream reports at its first frame is taken off every position.
//
// Threads: every method runs on the caller's thread; the bus is only popped there
// (Service). Three things happen on GStreamer's threads: the sync handler that hands
// the window id to the video sink and calls the end notice, and the volume
// notification of the audio sink (the desktop's mixer), which only sets a flag read by
// TakeMixerVolume.

#include "platform/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class MediaDevice {
public:
    // Opens path (file-system bytes) and prerolls it. window is the X11 window id to
    // draw video into (frames are dropped when it names no usable window); volume is
    // the output level, a linear amplitude factor 0..1. Returns 0 and the device, or an
    // MciError code and no device. A file whose headers give its length exactly is opened without a
    // pipeline (and without loading the engine): its length is known, it has no
    // picture, and Realize builds and prerolls the pipeline at its first play.
    static uint32_t Open(const std::string& path, int64_t window, double volume,
                         std::unique_ptr<MediaDevice>& device);
    // Gives a device opened without a pipeline its pipeline, prerolled (nothing for a
    // device that has one). On failure the device stays as it was.
    static uint32_t Realize(std::unique_ptr<MediaDevice>& device);
    // Closes a track: it is silent when this returns; its pipeline finishes stopping
    // on a thread of its own and is kept for a later Open into the same window (a
    // pipeline that cannot stop is freed instead).
    static void Close(std::unique_ptr<MediaDevice> device);
    ~MediaDevice();
    MediaDevice(const MediaDevice&) = delete;
    MediaDevice& operator=(const MediaDevice&) = delete;

    // Handles every message waiting on the bus (end of range, errors, a new duration).
    void Service();

    // notice is called, on one of GStreamer's threads, as soon as the end of a play
    // range reaches any device's bus, so that the caller can look at the device at
    // once instead of at its next poll (the mode changes when the bus is serviced by
    // the caller's next request). It must only hand the news to the caller's thread.
    // An empty function removes it; once that returns, it is no longer running.
    static void SetEndNotice(std::function<void()> notice);

    // Plays from (default: the current position) to (default: the end); both are
    // clamped into the track, from after to is MCIERR_OUTSIDE_RANGE. The first play of
    // a track that waited after its open prerolls it again first (tens of
    // milliseconds), so it sounds at once.
    uint32_t Play(std::optional<int64_t> from, std::optional<int64_t> to);
    uint32_t Pause();    // playing -> paused; otherwise nothing changes
    // paused -> playing; a track never started plays from its start, one stopped
    // before its end plays on from where it stopped (to the end)
    uint32_t Resume();

    const char* ModeWord() const;
    int64_t PositionMs();
    int64_t LengthMs();  // 0 while the length is not known yet
    bool VideoSize(int& width, int& height);   // false for a track without picture

    void SetVolume(double linear);   // an amplitude factor, 0..1
    // True (and the new level, linear as SetVolume's) when the audio sink's volume was
    // changed from outside since the last call.
    bool TakeMixerVolume(double& linear);

private:
    MediaDevice() = default;
    // The engine's track for path, prerolled, with the length the headers gave.
    static uint32_t OpenTrack(const std::string& path, unsigned long window, double volume,
                              int64_t knownLengthMs, std::unique_ptr<EngineTrack>& track);

    std::unique_ptr<EngineTrack> track_;   // none while opened without a pipeline
    // While opened without a pipeline: the file, its window, volume and length.
    std::string path_;
    unsigned long window_ = 0;
    double volume_ = 1.0;
    int64_t lengthMs_ = 0;
};

}  // namespace platform
