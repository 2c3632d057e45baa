#pragma once
// The player's own output volume (waveOutGetVolume/SetVolume of device 0): one 32-bit
// value, left channel in the low word and right in the high word, 0..65535 each. It is
// applied to every open stream and to every stream opened later. A change made to the
// stream by the desktop's mixer shows in the next read (as both channels equal). A
// stream has one level, that of the louder channel, applied as a linear amplitude
// factor: 32768 plays at half the amplitude of 65535 (-6 dB). Once the program has
// restored it (OutputVolumeStore.h), every new value is kept for the next run.
// GUI thread only.
// Error codes: 2 for a device other than 0, 11 for a null pointer.

#include <cstdint>

namespace platform {
// Returns 0 and fills volume; device must be 0 (otherwise a non-zero error code).
uint32_t waveOutGetVolume(int device, uint32_t* volume);
uint32_t waveOutSetVolume(int device, uint32_t volume);
}  // namespace platform
