#pragma once
// The player's own output volume as a level for a stream: a linear amplitude factor,
// 0..1. Kept by WaveOut.cpp.

#include <cstdint>

namespace platform {
double OutputVolumeLevel();
// WaveOut.cpp hands every new wave-out value to the store that keeps it across runs
// (OutputVolumeStore.cpp; nothing is stored before the program restores its volume).
void KeepOutputVolumeValue(uint32_t value);
}  // namespace platform
