#include "platform/engine/GstTrack.h"

#include "platform/engine/GstSetup.h"
#include "platform/Mci.h"
#include "platform/MpegAudioFile.h"
#include "platform/engine/MpegAudioLength.h"
#include "platform/engine/SourceLimit.h"

#include <gst/audio/streamvolume.h>
#include <gst/video/videooverlay.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// fluidsynth's default gain (0.2) plays a single General MIDI note at about -31 dBFS;
// 1.5 brings it to about -14 dBFS, near other tracks, with room left for chords.
constexpr double kMidiSynthGain = 1.5;
constexpr guint kPlayFlagText = 1u << 2;   // GstPlayFlags: subtitles

constexpr gint64 kNsPerMs = GST_MSECOND;

// How long a preroll may wait for its first play before the audio sink's stream is made
// anew (see GstTrack::Play).
constexpr gint64 kFreshPrerollUs = 100000;

// More ID3v2 tags one after another than any tagger leaves: playbin stacks a tag
// demuxer on the last for each (200 tags take it 0.1 s to preroll, 1,000 take 1.6 s and
// 5,000 more than the open waits), so such a file plays through the MPEG chain, which
// steps over them at once, or not at all.
constexpr unsigned kMaxStackedTags = 32;

// What the chain's source reads past the last byte before a zero tail: the last frame
// may end in zeros of its own (digital silence), and no layer III frame is longer.
constexpr uint64_t kZeroTailSlack = 4096;

// An end of the stream this far before the length the headers claimed is the stream's
// true length (a few milliseconds either way are the parsers' rounding).
constexpr int64_t kEndOffClaimMs = 500;

void OnElementSetup(GstElement*, GstElement* element, gpointer) {
    TuneAudioSink(element);
    GstElementFactory* factory = gst_element_get_factory(element);
    if (factory && std::strcmp(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), "fluiddec") == 0)
        g_object_set(element, "synth-gain", kMidiSynthGain, nullptr);
}

void OnVolumeNotify(GObject*, GParamSpec*, gpointer flag) {
    static_cast<std::atomic<bool>*>(flag)->store(true);
}

uint32_t ClassifyOpenError(GstMessage* message) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    uint32_t code = MCIERR_UNSUPPORTED_FILE;
    if (error && error->domain == GST_RESOURCE_ERROR &&
        (error->code == GST_RESOURCE_ERROR_NOT_FOUND || error->code == GST_RESOURCE_ERROR_OPEN_READ))
        code = MCIERR_FILE_NOT_FOUND;
    if (error) g_error_free(error);
    return code;
}

// True in a thread while it hands the video sink its window (GstTrack::OnSyncMessage).
thread_local bool givingWindow = false;

// On the video sink's input, for events going upstream: drops the request to agree the
// picture's size again that the sink makes as it is given its window (it makes it
// within that call, in the same thread); everything else passes.
GstPadProbeReturn DropReconfigure(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstEvent* event = gst_pad_probe_info_get_event(info);
    if (givingWindow && event && GST_EVENT_TYPE(event) == GST_EVENT_RECONFIGURE) return GST_PAD_PROBE_DROP;
    return GST_PAD_PROBE_OK;
}

GstElement* MakeVideoSink(unsigned long window) {
    if (window != 0) {
        if (GstElement* sink = gst_element_factory_make("ximagesink", nullptr)) {
            if (GstPad* pad = gst_element_get_static_pad(sink, "sink")) {
                gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, &DropReconfigure, nullptr, nullptr);
                gst_object_unref(pad);
            }
            // Its X event thread sleeps 50 ms a turn, and playbin shuts an unused video
            // sink down at preroll, which waits for that thread: up to 50 ms added to
            // the open of every audio track. The thread starts once a picture is found.
            g_object_set(sink, "handle-events", FALSE, "handle-expose", FALSE, nullptr);
            return sink;
        }
    }
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink) g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

// Set once, when the module is loaded, before any pipeline exists.
std::atomic<void (*)()> endNotice{nullptr};

}  // namespace

void GstTrack::SetEndNotice(void (*notice)()) { endNotice.store(notice); }

// Closed tracks' pipelines: each is stopped (READY) on a thread of its own, so a close
// costs the caller only the pause that silences it; stopped pipelines are kept for the
// next opens (their elements stay built). The stop waits a little first: it takes the
// old stream away from the sound server through the connection the next track's new
// stream is made on, and run alongside that track's preroll it made the preroll take
// up to 14 ms instead of 5.
struct DeviceParking {
    static constexpr size_t kKept = 2;
    static constexpr std::chrono::milliseconds kStopDelay{150};

    struct Closed {
        std::unique_ptr<GstTrack> device;
        std::chrono::steady_clock::time_point at;
    };

    std::mutex lock;
    std::condition_variable wake;
    std::deque<Closed> stopping;
    std::deque<std::unique_ptr<GstTrack>> stopped;   // oldest first
    bool ending = false;
    std::thread worker;

    static DeviceParking& Get() {
        static DeviceParking parking;
        return parking;
    }

    ~DeviceParking() {
        {
            std::lock_guard<std::mutex> g(lock);
            ending = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }

    void Park(std::unique_ptr<GstTrack> device) {
        {
            std::lock_guard<std::mutex> g(lock);
            stopping.push_back(Closed{std::move(device), std::chrono::steady_clock::now()});
            if (!worker.joinable()) worker = std::thread([this] { Run(); });
        }
        wake.notify_all();
    }

    // A stopped pipeline of the chain's kind (a playbin drawing into window), or nothing.
    std::unique_ptr<GstTrack> Take(unsigned long window, DecodeChain chain) {
        std::lock_guard<std::mutex> g(lock);
        for (auto it = stopped.rbegin(); it != stopped.rend(); ++it) {
            if ((*it)->chain_ != chain || (chain == DecodeChain::None && (*it)->window_ != window)) continue;
            std::unique_ptr<GstTrack> d = std::move(*it);
            stopped.erase(std::next(it).base());
            return d;
        }
        return nullptr;
    }

    void Run() {
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            wake.wait(g, [this] { return ending || !stopping.empty(); });
            if (stopping.empty()) return;   // ending, nothing left to stop
            // At the end of the program every stop runs at once.
            wake.wait_until(g, stopping.front().at + kStopDelay, [this] { return ending; });
            std::unique_ptr<GstTrack> d = std::move(stopping.front().device);
            g.unlock();
            if (!d->StopForReuse()) {
                d.reset();   // freed here, off the caller's thread
                g.lock();
                freedSinceTrim = true;
            } else {
                g.lock();
            }
            stopping.pop_front();
            std::unique_ptr<GstTrack> old;
            if (d) {
                stopped.push_back(std::move(d));
                if (stopped.size() > kKept) {
                    old = std::move(stopped.front());
                    stopped.pop_front();
                }
            }
            wake.notify_all();
            if (old) {
                g.unlock();
                old.reset();
                g.lock();
                freedSinceTrim = true;
            }
            if (stopping.empty() && freedSinceTrim) {
                // A burst of track changes builds a pipeline for every track it passes
                // and frees all but the kept ones here. What their decoders' threads
                // freed stays with the C library's per-thread heaps (hundreds of
                // megabytes after a burst of video tracks) unless it is handed back.
                freedSinceTrim = false;
                g.unlock();
                ::malloc_trim(0);
                g.lock();
            }
        }
    }

    bool freedSinceTrim = false;   // a pipeline was freed since the last trim (worker only)
};

namespace {

// A regular file that can be read.
bool ReadableFile(const std::string& path, struct stat& info) {
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

// What the open makes of a file from its own bytes.
struct FileFacts {
    DecodeChain chain = DecodeChain::None;   // None also when the bytes cannot be read
    unsigned tags = 0;                       // ID3v2 tags in front of the audio
    uint64_t audioEnd = kNoSourceLimit;      // where the audio ends before a zero tail
    bool lengthDoubtful = false;             // a Xing frame count the frames do not bear out
};

// The decoding chain the file's first bytes call for, and for MPEG audio what its
// headers say of its frames (checked only when its length is not known already).
FileFacts ChainForFile(const std::string& path, bool lengthKnown) {
    FileFacts facts;
    // Non-blocking: should the name have become a FIFO since it was checked, the open
    // does not wait for a writer (and the read finds nothing).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return facts;
    uint8_t head[kDecodeChainHeadBytes];
    const ssize_t got = ::read(fd, head, sizeof head);
    uint64_t audio = 0;
    if (got > 0) {
        if (Id3v2TagBytes(head, size_t(got))) {
            audio = Id3v2TagsBytes(
                [fd](uint64_t offset, uint8_t* out, size_t n) {
                    const ssize_t r = ::pread(fd, out, n, off_t(offset));
                    return r > 0 ? size_t(r) : size_t(0);
                },
                &facts.tags);
            uint8_t next[4];
            if (::pread(fd, next, sizeof next, off_t(audio)) == ssize_t(sizeof next))
                facts.chain = DecodeChainAfterTag(next, sizeof next);
            else   // a damaged header: its tag would run past the end of the file
                facts.chain = DecodeChainPastBrokenTag(head, size_t(got));
        } else {
            facts.chain = DecodeChainOf(head, size_t(got));
        }
    }
    struct stat info {};
    if (facts.chain == DecodeChain::MpegAudio && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (!lengthKnown) {
            const std::optional<XingFrame> xing = ReadXingFrame(fd, audio);
            facts.lengthDoubtful = xing && xing->hasFrames && !XingFramesAgree(fd, *xing);
        }
        const uint64_t size = uint64_t(info.st_size);
        const uint64_t zeros = ZeroTailStart(fd, size);
        if (zeros + kZeroTailSlack < size) facts.audioEnd = zeros + kZeroTailSlack;
    }
    ::close(fd);
    return facts;
}

}  // namespace

uint32_t GstTrack::Open(const std::string& path, unsigned long window, double volume, int64_t knownLengthMs,
                        std::unique_ptr<EngineTrack>& track) {
    std::unique_ptr<GstTrack> d;
    if (const uint32_t code = OpenPipeline(path, window, volume, knownLengthMs > 0, d)) return code;
    if (knownLengthMs > 0) {
        d->lengthMs_ = knownLengthMs;
        d->lengthMeasured_ = true;
        d->lengthFromHeaders_ = true;
    }
    track = std::move(d);
    return MCI_OK;
}

uint32_t GstTrack::StartPipeline(const std::string& path, unsigned long window, DecodeChain chain,
                                 uint64_t audioEnd, double volume, std::unique_ptr<GstTrack>& device) {
    if (!EnsureGstreamer()) return MCIERR_DEVICE_FAILED;
    gchar* uri = nullptr;
    if (chain == DecodeChain::None) {
        GError* error = nullptr;
        uri = gst_filename_to_uri(path.c_str(), &error);
        if (!uri) {
            if (error) g_error_free(error);
            return MCIERR_FILE_NOT_FOUND;
        }
    }
    std::unique_ptr<GstTrack> d = DeviceParking::Get().Take(window, chain);
    if (d) {
        while (GstMessage* m = gst_bus_pop(d->bus_)) gst_message_unref(m);   // of its stop
    } else {
        if (const uint32_t code = Build(window, chain, d)) {
            g_free(uri);
            return code;
        }
    }
    if (uri) g_object_set(d->pipeline_, "uri", uri, nullptr);
    else g_object_set(d->source_, "location", path.c_str(), nullptr);
    g_free(uri);
    d->SetVolume(volume);
    d->audioEnd_.store(audioEnd);   // before the source runs
    if (const uint32_t code = d->StartPreroll()) return code;   // d's destructor cleans up
    device = std::move(d);
    return MCI_OK;
}

uint32_t GstTrack::OpenPipeline(const std::string& path, unsigned long window, double volume, bool lengthKnown,
                                 std::unique_ptr<GstTrack>& device) {
    struct stat info {};
    if (!ReadableFile(path, info)) return MCIERR_FILE_NOT_FOUND;
    const gint64 deadline = g_get_monotonic_time() + gint64(kOpenWaitMs) * 1000;
    const FileFacts facts = ChainForFile(path, lengthKnown);
    const DecodeChain chain = facts.chain;
    // playbin would take seconds or minutes over a pile of tags (kMaxStackedTags).
    const bool playbinMay = facts.tags <= kMaxStackedTags;
    if (chain == DecodeChain::None && !playbinMay) return MCIERR_UNSUPPORTED_FILE;
    std::unique_ptr<GstTrack> d;
    uint32_t code = StartPipeline(path, window, chain, facts.audioEnd, volume, d);
    if (!code) {
        d->lengthDoubtful_ = facts.lengthDoubtful;
        code = d->FinishPreroll(path, deadline);
    }
    if (code && chain != DecodeChain::None && playbinMay) {
        // Not what its first bytes promised, or a part of the chain is not installed:
        // playbin finds its own way through the file, or fails it as it always has.
        d.reset();
        code = StartPipeline(path, window, DecodeChain::None, facts.audioEnd, volume, d);
        if (!code) {
            d->lengthDoubtful_ = facts.lengthDoubtful;
            code = d->FinishPreroll(path, deadline);
        }
    }
    if (code) return code;   // d's destructor cleans up
    d->SetVolume(volume);
    d->volumeHandler_ = g_signal_connect(d->volume_, "notify::volume", G_CALLBACK(OnVolumeNotify),
                                         &d->mixerChanged_);
    device = std::move(d);
    return MCI_OK;
}

uint32_t GstTrack::Build(unsigned long window, DecodeChain chain, std::unique_ptr<GstTrack>& device) {
    return chain == DecodeChain::None ? BuildPlaybin(window, device) : BuildChain(chain, device);
}

uint32_t GstTrack::BuildPlaybin(unsigned long window, std::unique_ptr<GstTrack>& device) {
    std::unique_ptr<GstTrack> d(new GstTrack());
    d->pipeline_ = gst_element_factory_make("playbin", nullptr);
    if (!d->pipeline_) return MCIERR_DEVICE_FAILED;
    gst_object_ref_sink(d->pipeline_);
    d->volume_ = GST_ELEMENT(gst_object_ref(d->pipeline_));   // playbin passes it to its sink

    guint flags = 0;
    g_object_get(d->pipeline_, "flags", &flags, nullptr);
    g_object_set(d->pipeline_, "flags", flags & ~kPlayFlagText, nullptr);

    GstElement* audio = MakeAudioSink();
    if (!audio) return MCIERR_DEVICE_FAILED;
    g_object_set(d->pipeline_, "audio-sink", audio, nullptr);

    d->window_ = window;
    if (GstElement* video = MakeVideoSink(d->window_))
        g_object_set(d->pipeline_, "video-sink", video, nullptr);

    g_signal_connect(d->pipeline_, "element-setup", G_CALLBACK(OnElementSetup), nullptr);
    d->bus_ = gst_element_get_bus(d->pipeline_);
    d->built_.store(true, std::memory_order_release);
    gst_bus_set_sync_handler(d->bus_, &GstTrack::OnSyncMessage, d.get(), nullptr);
    device = std::move(d);
    return MCI_OK;
}

namespace {

// Drops a new element that was never added to a bin (it may be READY already).
void Discard(GstElement* element) {
    if (!element) return;
    gst_object_ref_sink(element);
    gst_element_set_state(element, GST_STATE_NULL);
    gst_object_unref(element);
}

}  // namespace

uint32_t GstTrack::BuildChain(DecodeChain chain, std::unique_ptr<GstTrack>& device) {
    GError* error = nullptr;
    GstElement* decode = gst_parse_bin_from_description(DecodeChainElements(chain), TRUE, &error);
    if (error) {   // an element that is not installed
        g_error_free(error);
        Discard(decode);
        return MCIERR_DEVICE_FAILED;
    }
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* audio = MakeAudioSink();
    if (!decode || !source || !audio) {
        Discard(decode);
        Discard(source);
        Discard(audio);
        return MCIERR_DEVICE_FAILED;
    }
    std::unique_ptr<GstTrack> d(new GstTrack());
    d->pipeline_ = gst_pipeline_new(nullptr);
    gst_object_ref_sink(d->pipeline_);
    gst_bin_add_many(GST_BIN(d->pipeline_), source, decode, audio, nullptr);
    if (!gst_element_link_many(source, decode, audio, nullptr)) return MCIERR_DEVICE_FAILED;
    d->volume_ = StreamVolumeIn(audio);
    if (!d->volume_) return MCIERR_DEVICE_FAILED;
    d->chain_ = chain;
    d->source_ = source;
    LimitSource(source, &d->audioEnd_);
    d->bus_ = gst_element_get_bus(d->pipeline_);
    d->built_.store(true, std::memory_order_release);
    gst_bus_set_sync_handler(d->bus_, &GstTrack::OnSyncMessage, d.get(), nullptr);
    device = std::move(d);
    return MCI_OK;
}

void GstTrack::Close(std::unique_ptr<EngineTrack> track) {
    std::unique_ptr<GstTrack> device(static_cast<GstTrack*>(track.release()));
    if (!device || !device->pipeline_) return;
    GstTrack& d = *device;
    if (d.volumeHandler_) g_signal_handler_disconnect(d.volume_, d.volumeHandler_);
    d.volumeHandler_ = 0;
    // A pipeline that drew into the window stops here and now: the window may go as
    // soon as the close returns, and the sink must have let go of it by then.
    if (d.windowGiven_.load()) return;
    // Silent at once (the sink pauses its stream); the rest of the stop waits for no one.
    if (gst_element_set_state(d.pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return;
    DeviceParking::Get().Park(std::move(device));
}

bool GstTrack::StopForReuse() {
    // READY: the elements stay set up (NULL would cost the next open about 4 ms). No
    // pipeline kept here ever had the window (Close), and playbin has already shut an
    // unused video sink down.
    if (gst_element_set_state(pipeline_, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) return false;
    if (videoWidth_ > 0) SetVideoEvents(false);   // back to no event thread
    mixerChanged_.store(false);
    endSeqnum_.store(GST_SEQNUM_INVALID);
    audioEnd_.store(kNoSourceLimit);
    lengthDoubtful_ = false;
    mode_ = Mode::NotReady;
    started_ = false;
    streamStarted_ = false;
    prerolledUs_ = 0;
    startOffsetMs_ = 0;
    lengthMs_ = 0;
    lengthMeasured_ = false;
    lengthFromHeaders_ = false;
    positionMs_ = 0;
    rangeEndMs_ = 0;
    videoWidth_ = videoHeight_ = 0;
    oldSeeks_.clear();
    seekSeqnum_ = GST_SEQNUM_INVALID;
    return true;
}

uint32_t GstTrack::StartPreroll() {
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        GstMessage* m = gst_bus_pop_filtered(bus_, GST_MESSAGE_ERROR);
        const uint32_t code = m ? ClassifyOpenError(m) : MCIERR_UNSUPPORTED_FILE;
        if (m) gst_message_unref(m);
        return code;
    }
    return MCI_OK;
}

uint32_t GstTrack::FinishPreroll(const std::string& path, gint64 deadline) {
    bool ready = false;
    while (!ready) {
        const gint64 left = deadline - g_get_monotonic_time();
        if (left <= 0) return MCIERR_OPEN_TIMEOUT;
        GstMessage* m = gst_bus_timed_pop_filtered(
            bus_, GstClockTime(left) * 1000, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE));
        if (!m) return MCIERR_OPEN_TIMEOUT;
        uint32_t code = MCI_OK;
        if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR) code = ClassifyOpenError(m);
        else if (GST_MESSAGE_SRC(m) == GST_OBJECT(pipeline_)) ready = true;
        gst_message_unref(m);
        if (code) return code;
    }

    // A chain that prerolled has its one audio stream.
    if (chain_ == DecodeChain::None) {
        gint audioStreams = 0, videoStreams = 0;
        g_object_get(pipeline_, "n-audio", &audioStreams, "n-video", &videoStreams, nullptr);
        if (audioStreams + videoStreams == 0) return MCIERR_UNSUPPORTED_FILE;
    }

    gint64 start = 0;
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &start) && start > 0)
        startOffsetMs_ = start / kNsPerMs;
    QueryDuration();
    // A length the parsers took from a frame count that the frames do not bear out is
    // not the stream's: its frames are counted instead (the claim stays when they cannot
    // be in time, and the end of the stream corrects it, see Service).
    if (lengthMs_ <= 0 || lengthDoubtful_) {
        const int64_t measured =
            MeasureMpegAudioLengthMs(path, (deadline - g_get_monotonic_time()) / 1000, audioEnd_.load());
        if (measured > 0 || lengthMs_ <= 0) {
            lengthMs_ = measured;
            lengthMeasured_ = measured > 0;
        }
    }
    QueryVideoSize();
    mode_ = Mode::Stopped;
    prerolledUs_ = g_get_monotonic_time();
    return MCI_OK;
}

uint32_t GstTrack::PrerollAgain() {
    if (gst_element_set_state(pipeline_, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) return MCIERR_DEVICE_FAILED;
    // A PulseAudio sink hands its volume to the server with the first stream it makes
    // and to no later one: the new stream would start at the server's level (full, with
    // no stored level for it), and that level would come back as a change made in the
    // desktop's mixer. Given again now, while the sink has no stream, it is the new
    // stream's level.
    SetVolume(appliedVolume_);
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return MCIERR_DEVICE_FAILED;
    if (gst_element_get_state(pipeline_, nullptr, nullptr, GstClockTime(kOpenWaitMs) * GST_MSECOND) !=
        GST_STATE_CHANGE_SUCCESS)
        return MCIERR_DEVICE_FAILED;
    prerolledUs_ = g_get_monotonic_time();
    return MCI_OK;
}

GstTrack::~GstTrack() {
    if (!pipeline_) return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    if (volume_) {
        if (volumeHandler_) g_signal_handler_disconnect(volume_, volumeHandler_);
        gst_object_unref(volume_);
    }
    if (bus_) {
        gst_bus_set_sync_handler(bus_, nullptr, nullptr, nullptr);
        gst_object_unref(bus_);
    }
    gst_object_unref(pipeline_);
}

GstBusSyncReply GstTrack::OnSyncMessage(GstBus*, GstMessage* message, gpointer self) {
    auto* device = static_cast<GstTrack*>(self);
    // Runs on the streaming threads, which reach the track through GStreamer's own
    // locks: the acquire pairs with the release at the end of the build, so the track's
    // fields read here are the built ones by the track's own ordering, not GLib's.
    if (!device->built_.load(std::memory_order_acquire)) return GST_BUS_PASS;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        // Kept here rather than on the bus: a message passed on reaches the bus's queue
        // only after this returns, and the player, woken by the notice, could look
        // before it is there and hear of the end only at its next tick.
        // A message the handler drops is the handler's to free (the bus frees only what
        // it queues): this one holds the pipeline, which would never be freed.
        device->endSeqnum_.store(gst_message_get_seqnum(message));
        gst_message_unref(message);
        if (void (*notice)() = endNotice.load()) notice();
        return GST_BUS_DROP;
    }
    if (device->window_ == 0 || !gst_is_video_overlay_prepare_window_handle_message(message))
        return GST_BUS_PASS;
    device->windowGiven_.store(true);
    // The sink asks for its window once the picture's own size has been agreed. Given
    // the window, it measures it and asks upstream to agree the size again, scaled to
    // the window as it stands now: the video window's surface before the window has
    // been sized to this picture, so the first frame would be scaled down into the
    // surface's old size and stay so while the track does not play. That one request is
    // dropped; the surface is then sized to the picture itself, and a later change of
    // the window's size still reaches upstream.
    // (The message comes from playbin's sink bin, which hands the window on to the
    // sink in this same thread: see DropReconfigure.)
    givingWindow = true;
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)), device->window_);
    givingWindow = false;
    gst_message_unref(message);   // dropped: the handler's to free, as above
    return GST_BUS_DROP;
}

void GstTrack::Service() {
    if (!bus_) return;
    while (GstMessage* m = gst_bus_pop(bus_)) {
        switch (GST_MESSAGE_TYPE(m)) {
        case GST_MESSAGE_ERROR:
            if (mode_ == Mode::Playing || mode_ == Mode::Paused) mode_ = Mode::Stopped;
            break;
        case GST_MESSAGE_DURATION_CHANGED:
            QueryDuration();
            break;
        default:
            break;
        }
        gst_message_unref(m);
    }
    const guint32 end = endSeqnum_.exchange(GST_SEQNUM_INVALID);
    if (end == GST_SEQNUM_INVALID) return;
    const bool stale = std::find(oldSeeks_.begin(), oldSeeks_.end(), end) != oldSeeks_.end();
    if (!stale && mode_ == Mode::Playing) {
        // The end of a range without a known end is the end of the stream.
        if (rangeEndMs_ < 0) QueryDuration();
        // The stream ended well before the length its headers claimed (a FLAC file's
        // STREAMINFO is not checked against its frames): the stream's own end is the
        // length. A length counted from the frames stands.
        gint64 ns = 0;
        if ((!lengthMeasured_ || lengthFromHeaders_) && (rangeEndMs_ < 0 || rangeEndMs_ >= lengthMs_) &&
            gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) && ns > 0) {
            // A position behind the last one known is the sink's stale one (a range started
            // near the end can end before the sink has seen its new segment).
            const int64_t end = ns / kNsPerMs - startOffsetMs_;
            if (end > 0 && end >= positionMs_ && end < lengthMs_ - kEndOffClaimMs) {
                lengthMs_ = end;
                lengthMeasured_ = true;
                lengthFromHeaders_ = false;
                if (rangeEndMs_ >= 0) rangeEndMs_ = end;
            }
        }
        positionMs_ = rangeEndMs_ >= 0 ? rangeEndMs_ : std::max(positionMs_, lengthMs_);
        mode_ = Mode::Stopped;
    }
}

void GstTrack::QueryDuration() {
    if (lengthMeasured_) return;   // exact; playbin's later figures are estimates
    gint64 duration = 0;
    if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration > 0)
        lengthMs_ = (duration + kNsPerMs / 2) / kNsPerMs;
}

void GstTrack::QueryVideoSize() {
    if (chain_ != DecodeChain::None) return;   // sound only
    GstPad* pad = nullptr;
    g_signal_emit_by_name(pipeline_, "get-video-pad", 0, &pad);
    if (!pad) return;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        int w = 0, h = 0;
        if (s && gst_structure_get_int(s, "width", &w) && gst_structure_get_int(s, "height", &h) &&
            w > 0 && h > 0) {
            videoWidth_ = w;
            videoHeight_ = h;
            SetVideoEvents(true);
        }
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
}

void GstTrack::SetVideoEvents(bool on) {
    if (window_ == 0) return;
    GstElement* sink = nullptr;
    g_object_get(pipeline_, "video-sink", &sink, nullptr);
    if (!sink) return;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "handle-expose"))
        g_object_set(sink, "handle-events", gboolean(on), "handle-expose", gboolean(on), nullptr);
    gst_object_unref(sink);
}

uint32_t GstTrack::Play(std::optional<int64_t> from, std::optional<int64_t> to) {
    const int64_t length = LengthMs();
    auto clamp = [length](int64_t v) { return std::max<int64_t>(0, length > 0 ? std::min(v, length) : v); };
    const int64_t start = clamp(from ? *from : PositionMs());
    const bool toEnd = !to || (length > 0 && *to >= length);
    const int64_t stop = toEnd ? length : clamp(*to);
    if (!toEnd && start > stop) return MCIERR_OUTSIDE_RANGE;
    if (length > 0 && start >= stop) {   // an empty range: nothing to play
        gst_element_set_state(pipeline_, GST_STATE_PAUSED);
        mode_ = Mode::Stopped;
        started_ = true;
        positionMs_ = stop;
        return MCI_OK;
    }

    // The sound server's stream is made at the preroll, paused, and the audio sink's
    // clock runs on while it waits for the first play; the pipeline takes its base time
    // from that clock, and once the stream starts the clock stands still until the real
    // playback has caught up with it: a track loaded N seconds before its first play was
    // silent for N seconds. A stream that has started once keeps a true clock when
    // paused, so only a first play after a wait needs a stream made just before it plays.
    if (!streamStarted_ && g_get_monotonic_time() - prerolledUs_ > kFreshPrerollUs)
        if (const uint32_t code = PrerollAgain()) return code;

    // A track never started stands prerolled at its start: played from there to its
    // end it only has to run. A flushing seek would throw the prerolled data away and
    // make the sink preroll again (and its sound server stream flush) before the
    // first sound, a few milliseconds of every new track.
    if (!started_ && start == 0 && toEnd) {
        if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
            return MCIERR_DEVICE_FAILED;
        mode_ = Mode::Playing;
        started_ = true;
        streamStarted_ = true;
        positionMs_ = 0;
        rangeEndMs_ = length <= 0 ? -1 : stop;
        return MCI_OK;
    }

    GstEvent* seek = gst_event_new_seek(
        1.0, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
        GST_SEEK_TYPE_SET, (start + startOffsetMs_) * kNsPerMs,
        // To the end: the stop is set to none, not left as it was (an earlier range's
        // end would stay and end this play where that one ended).
        GST_SEEK_TYPE_SET, toEnd ? GST_CLOCK_TIME_NONE : (stop + startOffsetMs_) * kNsPerMs);
    const guint32 seqnum = gst_event_get_seqnum(seek);
    if (seekSeqnum_ != GST_SEQNUM_INVALID) {
        oldSeeks_.push_back(seekSeqnum_);
        if (oldSeeks_.size() > 16) oldSeeks_.erase(oldSeeks_.begin());
    }
    seekSeqnum_ = seqnum;
    if (!gst_element_send_event(pipeline_, seek)) return MCIERR_DEVICE_FAILED;
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return MCIERR_DEVICE_FAILED;
    mode_ = Mode::Playing;
    started_ = true;
    streamStarted_ = true;
    positionMs_ = start;
    rangeEndMs_ = (toEnd && length <= 0) ? -1 : stop;   // -1: the end is not known yet
    return MCI_OK;
}

uint32_t GstTrack::Pause() {
    if (mode_ != Mode::Playing) return MCI_OK;
    positionMs_ = PositionMs();
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        return MCIERR_DEVICE_FAILED;
    mode_ = Mode::Paused;
    return MCI_OK;
}

uint32_t GstTrack::Resume() {
    if (mode_ == Mode::Paused) {
        if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
            return MCIERR_DEVICE_FAILED;
        mode_ = Mode::Playing;
        return MCI_OK;
    }
    // A track never started plays from its start; one that stopped before its end (a
    // play range that ended there, or an error from the sink) plays on from where it
    // stands. At its end there is nothing left to play: the player plays it again
    // from its start instead.
    if (mode_ == Mode::Stopped) {
        if (!started_) return Play(0, std::nullopt);
        const int64_t length = LengthMs();
        if (length <= 0 || positionMs_ < length) return Play(positionMs_, std::nullopt);
    }
    return MCI_OK;
}

const char* GstTrack::ModeWord() const {
    switch (mode_) {
    case Mode::Playing: return "playing";
    case Mode::Paused: return "paused";
    case Mode::Stopped: return "stopped";
    case Mode::NotReady: break;
    }
    return "not ready";
}

int64_t GstTrack::PositionMs() {
    if (mode_ == Mode::Stopped) return positionMs_;
    gint64 ns = 0;
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) && ns >= 0) {
        int64_t ms = ns / kNsPerMs - startOffsetMs_;
        if (started_ && rangeEndMs_ >= 0) ms = std::min(ms, rangeEndMs_);
        positionMs_ = std::max<int64_t>(0, ms);
    }
    return positionMs_;
}

int64_t GstTrack::LengthMs() {
    if (lengthMs_ <= 0) QueryDuration();
    return lengthMs_;
}

bool GstTrack::VideoSize(int& width, int& height) {
    if (videoWidth_ <= 0) QueryVideoSize();
    width = videoWidth_;
    height = videoHeight_;
    return width > 0 && height > 0;
}

// The stream volume's linear format is an amplitude factor. A PulseAudio sink turns it
// into the sound server's own (cubic) scale and the server's volume back into it, so a
// change made in the desktop's mixer reads back on the same linear scale.
void GstTrack::SetVolume(double linear) {
    appliedVolume_ = std::clamp(linear, 0.0, 1.0);
    gst_stream_volume_set_volume(GST_STREAM_VOLUME(volume_), GST_STREAM_VOLUME_FORMAT_LINEAR, appliedVolume_);
    mixerChanged_.store(false);
}

bool GstTrack::TakeMixerVolume(double& linear) {
    if (!mixerChanged_.exchange(false)) return false;
    const double now = std::clamp(
        gst_stream_volume_get_volume(GST_STREAM_VOLUME(volume_), GST_STREAM_VOLUME_FORMAT_LINEAR), 0.0, 1.0);
    // Our own change comes back through the sink, rounded to its volume steps.
    if (std::fabs(now - appliedVolume_) < 2e-4) return false;
    appliedVolume_ = now;
    linear = now;
    return true;
}

}  // namespace platform

const platform::EngineEntry* TindrelEngineEntry() {
    static const platform::EngineEntry entry{platform::EngineEntry::kVersion, &platform::GstTrack::Open,
                                             &platform::GstTrack::Close, &platform::GstTrack::SetEndNotice};
    return &entry;
}
