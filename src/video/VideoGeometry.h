#pragma once
// The fixed layout of the video window, as plain arithmetic. The window's own unit is
// the twip (15 to a pixel); every rectangle below is in pixels of the window.
//
// Window (cx x cy picture): width cx * 15 + 240 twips, height 225 + cy * 15 + 240
// twips, which leaves an 8-pixel (120-twip) margin of background around a surface of
// exactly cx x cy pixels under the 15-pixel (225-twip) caption bar.

#include "common/Twips.h"

#include <QRect>
#include <QSize>

inline constexpr int kVideoCaptionTwips = 225;   // Picture1's height, reset on every resize
inline constexpr int kVideoMarginTwips = 120;    // background around the surface
inline constexpr int kVideoDefaultPlaceTwips = 120;   // "Video.Top" / "Video.Left" default

// The window size in twips for a cx x cy picture (both at least 1).
QSize VideoWindowSizeTwips(int cx, int cy);
// The same in pixels.
QSize VideoWindowSizePixels(int cx, int cy);

// The controls' places for a window of the given size in pixels. Sizes that would be
// negative (a window smaller than the margins) come out as 0.
struct VideoLayout {
    QRect caption;    // Picture1: (0, 0, width, 15)
    QRect label;      // Label1 inside the caption: (0, 0, width - 15, 15)
    QRect surface;    // Picture2: (8, 15 + 8, width - 16, height - 15 - 16)
    QRect image;      // Image1: (0, 15, width, height - 15)
};
VideoLayout VideoLayoutFor(const QSize& windowPixels);

// A left press at x pixels from the caption bar's left edge, on a bar barWidth pixels
// wide: the right-most 13 pixels (x > barWidth - 14) stop playback, anything else moves
// the window. A press on the caption label always moves it.
enum class VideoCaptionAction { Move, Stop };
VideoCaptionAction VideoCaptionActionAt(int x, int barWidth);

