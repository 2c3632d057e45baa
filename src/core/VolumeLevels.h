#pragma once
// The arithmetic of the volume control: the twenty-bar wedge and the wave-out value.
// A wave-out value holds the left channel in its low 16 bits and the right channel in
// its high 16 bits, 0..65535 each. Plain functions; no window.

#include <QString>
#include <cstdint>

inline constexpr int kVolumeBarCount = 20;

// The left channel of a wave-out value, 0..65535.
uint32_t LeftChannel(uint32_t waveOutValue);

// The wave-out value for a level given as decimal text: both channels equal to the
// low 16 bits of the level (level 1 gives 0x00010001, 65535 gives 0xFFFFFFFF). Text
// that is not a number counts as 0.
uint32_t WaveOutValueForLevel(const QString& levelText);

// How many bars are lit for a level 0..65535: level * 20 / 65535 rounded (halves to
// even), kept within 1..19 (the tallest bar never lights; the leftmost always does).
int LitBarCount(uint32_t level, int barCount = kVolumeBarCount);

// Bar i is lit when i >= barCount - lit (the lit bars are the leftmost ones: bar 19
// stands leftmost, bar 0 rightmost).
bool BarIsLit(int i, int lit, int barCount = kVolumeBarCount);

// The level set by a click on bar i: (65535 / barCount) * (barCount - i) in single
// precision, rounded (halves to even) and kept within 1..65535. Bar 0 gives 65535,
// bar 10 gives 32768, bar 19 gives 3277.
uint32_t LevelForBarClick(int i, int barCount = kVolumeBarCount);

// The bar whose click level (LevelForBarClick) lies nearest to level: 0 for the top
// level, barCount - 1 for the lowest.
int NearestBar(uint32_t level, int barCount = kVolumeBarCount);
// The bar a volume key clicks: one bar up (step +1) or down (step -1) from the bar
// nearest to level, kept within the bars (up from the top bar stays there, down from
// the lowest too).
int BarForVolumeStep(uint32_t level, int step, int barCount = kVolumeBarCount);
