/*
 * Relates track milliseconds to thumb pixels through one factor, multiplied when seeking and
 * divided when showing.
 */
#include "core/PositionBar.h"

#include "common/Twips.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

int PositionBarWidth(int barLeftPixels) { return (4500 - barLeftPixels - 480) / kTwipsPerPixel; }

int PositionBarRange(int barWidth, int thumbWidth) { return barWidth - thumbWidth; }

int ThumbLeftForClick(int x, int thumbWidth, int barRange) {
    // The inner max keeps the clamp's bounds ordered when the thumb is wider than the bar.
    return std::clamp(x - thumbWidth, 0, std::max(0, barRange));
}

int32_t SeekMsForPixel(double msPerPixel, int p) { return RoundToInt32(msPerPixel * p); }

int ThumbLeftForPosition(int32_t positionMs, double msPerPixel) {
    // A zero, NaN or infinite factor puts the thumb at 0.
    if (!(msPerPixel != 0.0) || !std::isfinite(msPerPixel)) return 0;
    return RoundToInt16(positionMs / msPerPixel);
}
