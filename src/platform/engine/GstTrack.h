#pragma once
// The engine's track (Engine.h): a GStreamer pipeline over one file, prerolled at open:
// a fixed decoding chain for an MPEG audio or PCM WAVE file (DecodeChain.h), playbin for
// everything else and for a file the chain cannot preroll.
// The mode it reports is its own (what was asked for plus the end of the play range
// seen on the bus), because after the end of a range the pipeline stays in PLAYING.
// Times are milliseconds from the start of the track: the position an MPEG program
// stream reports at its first frame is taken off every position. An MPEG audio file's
// chain steps over every ID3v2 tag in front and stops reading where a zero tail begins;
// its length is counted from the frames when its Xing header's count is not theirs, and
// a stream that ends well before the length claimed for it makes its end the length.
//
// Threads: every method runs on the caller's thread; the bus is only popped there
// (Service). Three things happen on GStreamer's threads: the sync handler that hands
// the window id to the video sink and records the end of the stream before it calls
// the end notice, and the volume notification of the audio sink (the desktop's
// mixer), which only sets a flag read by TakeMixerVolume.

#include "platform/Engine.h"
#include "platform/engine/DecodeChain.h"

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class GstTrack : public EngineTrack {
public:
    // How long open waits for the file to become ready to play.
    static constexpr int kOpenWaitMs = 5000;

    // EngineEntry's open and close.
    static uint32_t Open(const std::string& path, unsigned long window, double volume, int64_t knownLengthMs,
                         std::unique_ptr<EngineTrack>& track);
    // Silent when this returns; the pipeline finishes stopping on a thread of its own
    // and is kept for a later open into the same window (one that cannot stop is freed).
    static void Close(std::unique_ptr<EngineTrack> track);
    static void SetEndNotice(void (*notice)());
    ~GstTrack() override;   // the pipeline goes to NULL before anything is freed
    GstTrack(const GstTrack&) = delete;
    GstTrack& operator=(const GstTrack&) = delete;

    void Service() override;
    uint32_t Play(std::optional<int64_t> from, std::optional<int64_t> to) override;
    uint32_t Pause() override;
    uint32_t Resume() override;
    const char* ModeWord() const override;
    int64_t PositionMs() override;
    int64_t LengthMs() override;
    bool VideoSize(int& width, int& height) override;
    void SetVolume(double linear) override;
    bool TakeMixerVolume(double& linear) override;

private:
    enum class Mode { NotReady, Stopped, Playing, Paused };

    friend struct DeviceParking;
    GstTrack() = default;
    bool StopForReuse();   // READY and the state of a track never opened
    static uint32_t Build(unsigned long window, DecodeChain chain, std::unique_ptr<GstTrack>& device);
    static uint32_t BuildPlaybin(unsigned long window, std::unique_ptr<GstTrack>& device);
    static uint32_t BuildChain(DecodeChain chain, std::unique_ptr<GstTrack>& device);
    // A kept or new pipeline for path, prerolled.
    // lengthKnown: the headers' length is known to be right, the frame count need not be
    // checked.
    static uint32_t OpenPipeline(const std::string& path, unsigned long window, double volume, bool lengthKnown,
                                 std::unique_ptr<GstTrack>& device);
    // A kept or new pipeline of the chain's kind for path with its preroll started; a
    // chain's source ends at byte audioEnd (SourceLimit.h; kNoSourceLimit: the file's end).
    static uint32_t StartPipeline(const std::string& path, unsigned long window, DecodeChain chain,
                                  uint64_t audioEnd, double volume, std::unique_ptr<GstTrack>& device);
    uint32_t StartPreroll();
    // Waits (until the monotonic time deadlineUs at most) for the preroll to end.
    uint32_t FinishPreroll(const std::string& path, gint64 deadlineUs);
    uint32_t PrerollAgain();   // READY and PAUSED again: a new stream at the sound server
    void QueryDuration();
    void QueryVideoSize();
    void SetVideoEvents(bool on);   // expose and input handling of the video sink
    static GstBusSyncReply OnSyncMessage(GstBus* bus, GstMessage* message, gpointer self);

    GstElement* pipeline_ = nullptr;
    DecodeChain chain_ = DecodeChain::None;   // None: pipeline_ is a playbin
    GstElement* source_ = nullptr;            // a chain's file source (the pipeline owns it)
    GstElement* volume_ = nullptr;            // what takes the volume (GstStreamVolume), a reference
    GstBus* bus_ = nullptr;
    unsigned long window_ = 0;
    gulong volumeHandler_ = 0;
    std::atomic<bool> mixerChanged_{false};   // set on the audio sink's thread
    std::atomic<bool> windowGiven_{false};    // the video sink has the window (its thread)
    std::atomic<bool> built_{false};          // stored (release) once built, before the bus's
                                              // sync handler is set; that handler loads it first
    std::atomic<guint32> endSeqnum_{GST_SEQNUM_INVALID};   // the stream's end, seen on its thread
    std::atomic<uint64_t> audioEnd_{UINT64_MAX};   // where the audio ends (read on the source's thread)
    bool lengthDoubtful_ = false;   // the headers' frame count is not the frames': count them
    double appliedVolume_ = 1.0;

    Mode mode_ = Mode::NotReady;
    bool started_ = false;
    bool streamStarted_ = false;   // the pipeline has been PLAYING since its preroll
    gint64 prerolledUs_ = 0;       // monotonic time of the last preroll
    int64_t startOffsetMs_ = 0;
    int64_t lengthMs_ = 0;
    bool lengthMeasured_ = false;   // exact: from the headers or by parsing the whole file
    bool lengthFromHeaders_ = false;   // the headers' claim, which the stream's own end may correct
    int64_t positionMs_ = 0;   // last known position; the position while stopped
    int64_t rangeEndMs_ = 0;   // where the play range ends; -1 at an end not known yet
    int videoWidth_ = 0, videoHeight_ = 0;
    std::vector<guint32> oldSeeks_;   // seqnums of replaced seeks: their EOS is stale
    guint32 seekSeqnum_ = GST_SEQNUM_INVALID;
};

}  // namespace platform
