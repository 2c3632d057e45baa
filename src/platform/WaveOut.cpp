#include "platform/WaveOut.h"

#include "platform/MciDevices.h"
#include "platform/OutputVolume.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr uint32_t kBadDeviceId = 2;    // MMSYSERR_BADDEVICEID
constexpr uint32_t kInvalidParam = 11;  // MMSYSERR_INVALPARAM

uint32_t g_volume = 0xFFFFFFFFu;   // full volume on both channels

// Streams have one level: the louder channel's.
double LevelOf(uint32_t volume) {
    const uint32_t left = volume & 0xFFFFu, right = volume >> 16;
    return std::max(left, right) / 65535.0;
}

// Takes the newest change made to an open stream from outside (the desktop's mixer),
// passes it on to the other open streams and makes it the player's volume.
void TakeMixerChanges() {
    double level = 0;
    MediaDevice* changed = nullptr;
    for (auto& entry : OpenMciDevices())
        if (entry.second->TakeMixerVolume(level)) changed = entry.second.get();
    if (!changed) return;
    const uint32_t channel = uint32_t(std::lround(std::clamp(level, 0.0, 1.0) * 65535.0));
    g_volume = channel | (channel << 16);
    for (auto& entry : OpenMciDevices())
        if (entry.second.get() != changed) entry.second->SetVolume(level);
    KeepOutputVolumeValue(g_volume);
}

}  // namespace

double OutputVolumeLevel() {
    return LevelOf(g_volume);
}

uint32_t waveOutGetVolume(int device, uint32_t* volume) {
    if (device != 0) return kBadDeviceId;
    if (!volume) return kInvalidParam;
    for (auto& entry : OpenMciDevices()) entry.second->Service();
    TakeMixerChanges();
    *volume = g_volume;
    return 0;
}

uint32_t waveOutSetVolume(int device, uint32_t volume) {
    if (device != 0) return kBadDeviceId;
    g_volume = volume;
    for (auto& entry : OpenMciDevices()) entry.second->SetVolume(LevelOf(volume));
    KeepOutputVolumeValue(volume);
    return 0;
}

}  // namespace platform
