/*
 * Stands between the command interpreter and the engine and puts off building a pipeline where it
 * can. Open either stores path, window, volume and length, when the headers give an exact length,
 * or asks the engine for a track at once; Realize later turns the first form into the second.
 * Whether track_ is set decides how a device answers: from the track, or from the stored fields
 * and fixed values. All devices share one engine entry and one end notice.
 */
#include "platform/MediaDevice.h"

#include "platform/ExactLength.h"
#include "platform/Mci.h"
#include "platform/X11Window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

std::mutex endNoticeLock;
std::function<void()> endNotice;

// The engine's end notice (on one of its threads): the caller's, when there is one.
void PassEndNotice() {
    // Held while the notice runs, so SetEndNotice waits for a running call to finish. The notice
    // must not call SetEndNotice itself, as it would wait for its own lock.
    std::lock_guard<std::mutex> g(endNoticeLock);
    if (endNotice) endNotice();
}

const EngineEntry* Engine() {
    // Runs once, at the first need of the engine. A failed load is remembered as null and not
    // tried again.
    static const EngineEntry* const entry = [] {
        const EngineEntry* e = LoadEngine();
        if (e) e->setEndNotice(&PassEndNotice);
        return e;
    }();
    return entry;
}

// A regular file that can be read.
bool ReadableFile(const std::string& path, struct stat& info) {
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

unsigned long UsableWindow(int64_t window) {
    // Keeps the low 32 bits; going through uint32_t prevents sign extension, so -1 becomes
    // 4294967295.
    const unsigned long id = static_cast<unsigned long>(static_cast<uint32_t>(window));
    return IsUsableX11Window(id) ? id : 0;
}

}  // namespace

void MediaDevice::SetEndNotice(std::function<void()> notice) {
    std::lock_guard<std::mutex> g(endNoticeLock);
    endNotice = std::move(notice);
}

uint32_t MediaDevice::OpenTrack(const std::string& path, unsigned long window, double volume,
                                int64_t knownLengthMs, std::unique_ptr<EngineTrack>& track) {
    const EngineEntry* engine = Engine();
    if (!engine) return MCIERR_DEVICE_FAILED;
    return engine->open(path, window, volume, knownLengthMs, track);
}

uint32_t MediaDevice::Open(const std::string& path, int64_t window, double volume,
                           std::unique_ptr<MediaDevice>& device) {
    device.reset();
    struct stat info {};
    if (!ReadableFile(path, info)) return MCIERR_FILE_NOT_FOUND;
    if (info.st_size == 0) return MCIERR_UNSUPPORTED_FILE;
    const unsigned long usable = UsableWindow(window);
    std::unique_ptr<MediaDevice> d(new MediaDevice());
    // A result of 0 or less means no exact length, and the engine then opens the file at once.
    if (const int64_t exact = ExactLengthMs(path); exact > 0) {
        d->path_ = path;
        d->window_ = usable;
        d->lengthMs_ = exact;
        d->volume_ = std::clamp(volume, 0.0, 1.0);
    } else if (const uint32_t code = OpenTrack(path, usable, volume, 0, d->track_)) {
        return code;
    }
    // Handed over only here, so each failure above leaves the caller with null.
    device = std::move(d);
    return MCI_OK;
}

uint32_t MediaDevice::Realize(std::unique_ptr<MediaDevice>& device) {
    if (!device || device->track_) return MCI_OK;
    MediaDevice& d = *device;
    // The headers' length stands (the engine reports the same for these files).
    if (const uint32_t code = OpenTrack(d.path_, d.window_, d.volume_, d.lengthMs_, d.track_)) return code;
    // Cleared only after success; after a failure the path is still there for the next play to try
    // again.
    d.path_.clear();
    return MCI_OK;
}

void MediaDevice::Close(std::unique_ptr<MediaDevice> device) {
    if (!device || !device->track_) return;   // nothing was built
    // The entry cannot be null here: a track comes only from OpenTrack, which gives up without
    // one.
    Engine()->close(std::move(device->track_));
}

MediaDevice::~MediaDevice() = default;   // a track still here goes to NULL before it is freed

void MediaDevice::Service() {
    if (track_) track_->Service();
}

uint32_t MediaDevice::Play(std::optional<int64_t> from, std::optional<int64_t> to) {
    return track_ ? track_->Play(from, to) : MCIERR_DEVICE_FAILED;   // Realize first
}

uint32_t MediaDevice::Pause() {
    return track_ ? track_->Pause() : MCI_OK;   // not playing: nothing changes
}

uint32_t MediaDevice::Resume() {
    return track_ ? track_->Resume() : MCIERR_DEVICE_FAILED;   // Realize first
}

const char* MediaDevice::ModeWord() const { return track_ ? track_->ModeWord() : "stopped"; }

int64_t MediaDevice::PositionMs() { return track_ ? track_->PositionMs() : 0; }

int64_t MediaDevice::LengthMs() { return track_ ? track_->LengthMs() : lengthMs_; }

bool MediaDevice::VideoSize(int& width, int& height) {
    if (track_) return track_->VideoSize(width, height);
    width = height = 0;
    return false;
}

void MediaDevice::SetVolume(double linear) {
    // With a track volume_ is left stale, which does no harm because only Realize reads it, before
    // the track exists.
    if (track_) track_->SetVolume(linear);
    else volume_ = std::clamp(linear, 0.0, 1.0);   // applied when the pipeline is built
}

bool MediaDevice::TakeMixerVolume(double& linear) { return track_ && track_->TakeMixerVolume(linear); }

}  // namespace platform
