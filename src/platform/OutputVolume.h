#pragma once
// The player's own output volume as a level for a stream: cubic, 0..1 (a person hears
// equal steps of it as equal steps of loudness). Kept by WaveOut.cpp.

namespace platform {
double OutputVolumeLevel();
}  // namespace platform
