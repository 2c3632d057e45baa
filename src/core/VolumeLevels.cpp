/*
 * Converts between wave-out values, levels and bar indexes without keeping state; volume keys
 * search the levels LevelForBarClick gives, so keys and clicks share one scale.
 */
#include "core/VolumeLevels.h"

#include "core/Rounding.h"

#include <algorithm>
#include <cstdint>

uint32_t LeftChannel(uint32_t waveOutValue) { return waveOutValue & 0xFFFFu; }

uint32_t WaveOutValueForLevel(const QString& levelText) {
    bool ok = false;
    const double level = levelText.trimmed().toDouble(&ok);
    const int64_t whole = ok ? static_cast<int64_t>(RoundToInt32(level)) : 0;
    // Only the low 16 bits survive, so -1 gives 65535 and 65536 gives 0.
    const uint32_t half = static_cast<uint32_t>((whole + 65536) & 0xFFFF);
    return (half << 16) | half;
}

int LitBarCount(uint32_t level, int barCount) {
    const int lit = RoundToInt16(static_cast<double>(level) * 20.0 / 65535.0);
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
    return std::clamp(lit, 1, std::max(1, barCount - 1));
}

bool BarIsLit(int i, int lit, int barCount) { return i >= barCount - lit; }

uint32_t LevelForBarClick(int i, int barCount) {
    const float step = 65535.0f / static_cast<float>(barCount);
    const float value = step * static_cast<float>(barCount - i);
    return static_cast<uint32_t>(std::clamp(RoundToInt32(value), 1, 65535));
}

int NearestBar(uint32_t level, int barCount) {
    if (barCount < 1) return 0;
    int best = 0;
    uint32_t bestDistance = UINT32_MAX;
    for (int i = 0; i < barCount; ++i) {
        const uint32_t at = LevelForBarClick(i, barCount);
        const uint32_t distance = at > level ? at - level : level - at;
        // On a tie the lower index, the louder bar, stays: level 8192 lies 1638 from bars 17 and
        // 18 and gives 17.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int BarForVolumeStep(uint32_t level, int step, int barCount) {
    if (barCount < 1) return 0;
    // Louder bars have lower indexes, so the step is subtracted: level 32768 is bar 10, and step
    // +1 gives bar 9.
    return std::clamp(NearestBar(level, barCount) - step, 0, barCount - 1);
}
