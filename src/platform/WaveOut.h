#pragma once
// The player's own output volume (waveOutGetVolume/SetVolume of device 0): one 32-bit
// value, left channel in the low word and right in the high word, 0..65535 each. It is
// applied to every open stream and to every stream opened later. A change made to the
// stream by the desktop's mixer shows in the next read. GUI thread only.

#include <cstdint>

namespace platform {
// Returns 0 and fills volume; device must be 0 (otherwise a non-zero error code).
uint32_t waveOutGetVolume(int device, uint32_t* volume);
uint32_t waveOutSetVolume(int device, uint32_t volume);
}  // namespace platform
