/*
 * Converts a picture size to a window size, and a window size to the rectangles of its controls.
 * The two must use the same margins and caption height: a 320 x 240 picture gives 5040 x 4065
 * twips, or 336 x 271 pixels, from which the layout gets a 320 x 240 surface back.
 */
#include "video/VideoGeometry.h"

#include <algorithm>
#include <cmath>

QSize VideoWindowSizeTwips(int cx, int cy)
{
    const int margins = 2 * kVideoMarginTwips;
    return {cx * kTwipsPerPixel + margins, kVideoCaptionTwips + cy * kTwipsPerPixel + margins};
}

QSize VideoWindowSizePixels(int cx, int cy)
{
    const QSize twips = VideoWindowSizeTwips(cx, cy);
    return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())};
}

VideoLayout VideoLayoutFor(const QSize& windowPixels)
{
    const int caption = TwipsToPixels(kVideoCaptionTwips);
    const int margin = TwipsToPixels(kVideoMarginTwips);
    const int w = windowPixels.width();
    const int h = windowPixels.height();
    // A window 10 pixels wide would give a surface of 10 - 16 = -6; this makes it 0.
    const auto atLeast0 = [](int v) { return std::max(0, v); };

    VideoLayout layout;
    layout.caption = QRect(0, 0, atLeast0(w), caption);
    // Label1: (caption width in twips - 225) / 15, fraction dropped.
    layout.label = QRect(0, 0, atLeast0((w * kTwipsPerPixel - kVideoCaptionTwips) / kTwipsPerPixel),
                         caption);
    layout.surface = QRect(margin, caption + margin, atLeast0(w - 2 * margin),
                           atLeast0(h - caption - 2 * margin));
    layout.image = QRect(0, caption, atLeast0(w), atLeast0(h - caption));
    return layout;
}

VideoCaptionAction VideoCaptionActionAt(int x, int barWidth)
{
    // On a 300-pixel bar x = 286 still moves the window and 287 to 299 stop.
    return x > barWidth - 14 ? VideoCaptionAction::Stop : VideoCaptionAction::Move;
}

