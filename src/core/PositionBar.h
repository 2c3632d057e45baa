#pragma once
// The arithmetic of the position bar and its thumb, in pixels and milliseconds.
// Plain functions; no window.

#include <cstdint>

// The bar's width: (4500 - barLeft - 480) / 15 with the remainder dropped, 4500 and 480
// being twips and barLeft pixels (a bar at left 16 is 266 pixels wide).
int PositionBarWidth(int barLeftPixels);

// The usable range of the thumb's left edge: bar width less thumb width.
int PositionBarRange(int barWidth, int thumbWidth);

// The thumb's left for a press at x pixels inside the bar: the thumb's right edge
// lands under the pointer. A press nearer the left end than the thumb is wide gives 0,
// one beyond the range gives the range (the thumb never leaves the bar).
int ThumbLeftForClick(int x, int thumbWidth, int barRange);

// The track position, in milliseconds, for the thumb's left at pixel p.
int32_t SeekMsForPixel(double msPerPixel, int p);

// The thumb's left, in pixels, for a position (the thumb left of the bar for -1).
int ThumbLeftForPosition(int32_t positionMs, double msPerPixel);
