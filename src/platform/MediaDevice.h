#pragma once
// One open track of the media device: a GStreamer playbin over one file.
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

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class MediaDevice {
public:
    // How long open waits for the file to become ready to play.
    static constexpr int kOpenWaitMs = 5000;

    // Opens path (file-system bytes) and prerolls it. window is the X11 window id to
    // draw video into (frames are dropped when it names no usable window); volume is
    // the output level, a linear amplitude factor 0..1. Returns 0 and the device, or an
    // MciError code and no device. A file whose headers give its length exactly
    // (ExactLength.h: MP3 and WAV audio) is opened without a pipeline: its length is
    // known, it has no picture, and Realize builds and prerolls the pipeline at its
    // first play.
    static uint32_t Open(const std::string& path, int64_t window, double volume,
                         std::unique_ptr<MediaDevice>& device);
    // Gives a device opened without a pipeline its pipeline, prerolled (nothing for a
    // device that has one). On failure the device stays as it was.
    static uint32_t Realize(std::unique_ptr<MediaDevice>& device);
    // Closes a track: it is silent when this returns; its pipeline finishes stopping
    // on a thread of its own and is kept for a later Open into the same window (a
    // pipeline that cannot stop is freed instead).
    static void Close(std::unique_ptr<MediaDevice> device);
    ~MediaDevice();   // the pipeline goes to NULL before anything is freed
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
    uint32_t Resume();   // paused -> playing; a track never started plays from its start

    const char* ModeWord() const;
    int64_t PositionMs();
    int64_t LengthMs();  // 0 while the length is not known yet
    bool VideoSize(int& width, int& height);   // false for a track without picture

    void SetVolume(double linear);   // an amplitude factor, 0..1
    // True (and the new level, linear as SetVolume's) when the audio sink's volume was
    // changed from outside since the last call.
    bool TakeMixerVolume(double& linear);

private:
    enum class Mode { NotReady, Stopped, Playing, Paused };

    friend struct DeviceParking;
    MediaDevice() = default;
    bool StopForReuse();   // READY and the state of a track never opened
    static uint32_t Build(unsigned long window, std::unique_ptr<MediaDevice>& device);
    // A kept or new pipeline for path, prerolled.
    static uint32_t OpenPipeline(const std::string& path, unsigned long window, double volume,
                                 std::unique_ptr<MediaDevice>& device);
    // A kept or new pipeline for path with its preroll started.
    static uint32_t StartPipeline(const std::string& path, unsigned long window, double volume,
                                  std::unique_ptr<MediaDevice>& device);
    uint32_t StartPreroll();
    uint32_t FinishPreroll(const std::string& path);
    uint32_t PrerollAgain();   // READY and PAUSED again: a new stream at the sound server
    void QueryDuration();
    void QueryVideoSize();
    void SetVideoEvents(bool on);   // expose and input handling of the video sink
    static GstBusSyncReply OnSyncMessage(GstBus* bus, GstMessage* message, gpointer self);

    GstElement* playbin_ = nullptr;   // none while opened without a pipeline
    std::string path_;                // the file, while opened without a pipeline
    GstBus* bus_ = nullptr;
    unsigned long window_ = 0;
    gulong volumeHandler_ = 0;
    std::atomic<bool> mixerChanged_{false};   // set on the audio sink's thread
    std::atomic<bool> windowGiven_{false};    // the video sink has the window (its thread)
    double appliedVolume_ = 1.0;

    Mode mode_ = Mode::NotReady;
    bool started_ = false;
    bool streamStarted_ = false;   // the pipeline has been PLAYING since its preroll
    gint64 prerolledUs_ = 0;       // monotonic time of the last preroll
    int64_t startOffsetMs_ = 0;
    int64_t lengthMs_ = 0;
    bool lengthMeasured_ = false;   // found by parsing the whole file
    int64_t positionMs_ = 0;   // last known position; the position while stopped
    int64_t rangeEndMs_ = 0;   // where the play range ends; -1 at an end not known yet
    int videoWidth_ = 0, videoHeight_ = 0;
    std::vector<guint32> oldSeeks_;   // seqnums of replaced seeks: their EOS is stale
    guint32 seekSeqnum_ = GST_SEQNUM_INVALID;
};

}  // namespace platform
