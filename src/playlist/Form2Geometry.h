#pragma once
// The playlist window's fixed arithmetic: the zones of its caption bar, its layout and
// its docked place under the main window. Plain functions, no widget involved.
// Twips are kTwipsPerPixel (15) to a pixel; widget rectangles are in pixels.

#include "common/Twips.h"

#include <QRect>
#include <QSize>

inline constexpr int kListCaptionTwips = 225;       // CaptionPic: 15 pixels high
inline constexpr int kListGripTwips = 180;          // Label3, the height grip: 12 x 12 pixels
inline constexpr int kListDefaultHeightTwips = 2250;   // the main window's height

// The caption bar's hot zones, by the press's x in pixels on a bar barWidth pixels
// wide. The zones sit under the minimise, roll and close marks that the skin's
// titlebar picture carries at its right end: minimise barWidth - 40 .. barWidth - 28,
// roll barWidth - 27 .. barWidth - 15, close beyond barWidth - 15; everything left of
// them does nothing. On a 350-pixel bar that is 310..322, 323..335 and above 335.
enum class ListCaptionZone { Nothing, Minimise, Roll, Close };
ListCaptionZone ListCaptionZoneAt(int x, int barWidth);

// The controls' places for a window of the given size in pixels, caption pixels high.
// A placement that cannot be made (a negative size while rolled up) is reported as
// not valid, and the caller leaves that control where it was.
struct ListLayout {
    QRect list;              // List1: (8, caption + 8, width - 16, height - 56 - caption)
    bool listValid = false;
    QRect background;        // BackgroundImg: (0, caption, width, height - caption)
    bool backgroundValid = false;
    QRect grip;              // Label3: 12 x 12 in the bottom-right corner
};
ListLayout ListLayoutFor(const QSize& windowPixels, int captionPixels);

// The group buttons under the list: Picture1 at (8, list bottom + 8), Picture2 24
// pixels right of Picture1's right edge, each button's size its picture's.
QRect AddButtonRect(const QRect& list, const QSize& button);
QRect ListButtonRect(const QRect& addButton, const QSize& button);

// DockListWindow: directly under the main window, its left edge and width, the given
// height.
QRect DockedListGeometry(const QRect& mainWindow, int height);

// The offset that centres a caption of the given size on a button, each difference
// halved with the fraction dropped (towards zero).
QPoint CentredOffset(const QSize& button, const QSize& caption);
