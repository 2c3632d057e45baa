#pragma once
// The player's own output volume as a level for a stream: a linear amplitude factor,
// 0..1. Kept by WaveOut.cpp.

namespace platform {
double OutputVolumeLevel();
}  // namespace platform
