/*
 * Computes widget rectangles and caption hit zones from sizes alone, keeping no state. The button
 * rectangles chain: the list's rectangle places the first button, and that button's rectangle
 * places the second.
 */
#include "playlist/Form2Geometry.h"

#include <algorithm>

namespace {
constexpr int kMargin = 8;           // 120 twips
constexpr int kBelowList = 56;       // 840 twips: the list's height leaves room for the buttons
constexpr int kButtonGap = 24;       // 360 twips between the two group buttons
constexpr int kGrip = kListGripTwips / kTwipsPerPixel;
}  // namespace

ListCaptionZone ListCaptionZoneAt(int x, int barWidth)
{
    // Tested from the right end inwards, so each test needs only its lower bound; x equal to
    // barWidth - 15 fails this strict test and counts as Roll.
    if (x > barWidth - 15) return ListCaptionZone::Close;
    if (x >= barWidth - 27) return ListCaptionZone::Roll;
    if (x >= barWidth - 40) return ListCaptionZone::Minimise;
    return ListCaptionZone::Nothing;
}

ListLayout ListLayoutFor(const QSize& windowPixels, int captionPixels)
{
    const int w = windowPixels.width();
    const int h = windowPixels.height();
    ListLayout layout;
    const int listWidth = w - 2 * kMargin;
    // For a window 150 high with a 15-pixel caption this gives 79: the list covers rows 23 to 101
    // and leaves 48 rows below it.
    const int listHeight = h - kBelowList - captionPixels;
    // Zero is still valid; a negative size leaves the rectangle at its default, so callers must
    // check the flag first.
    layout.listValid = listWidth >= 0 && listHeight >= 0;
    if (layout.listValid) layout.list = QRect(kMargin, captionPixels + kMargin, listWidth, listHeight);
    const int backHeight = h - captionPixels;
    layout.backgroundValid = w >= 0 && backHeight >= 0;
    if (layout.backgroundValid) layout.background = QRect(0, captionPixels, w, backHeight);
    layout.grip = QRect(w - kGrip, h - kGrip, kGrip, kGrip);
    return layout;
}

QRect AddButtonRect(const QRect& list, const QSize& button)
{
    // QRect::bottom() is the last row; the next row is bottom() + 1.
    return QRect(QPoint(kMargin, list.bottom() + 1 + kMargin), button);
}

QRect ListButtonRect(const QRect& addButton, const QSize& button)
{
    return QRect(QPoint(addButton.right() + 1 + kButtonGap, addButton.top()), button);
}

QRect DockedListGeometry(const QRect& mainWindow, int height)
{
    // Uses top plus height because QRect::bottom() is one row less and would overlap the main
    // window by a row.
    return QRect(mainWindow.left(), mainWindow.top() + mainWindow.height(), mainWindow.width(), height);
}

QPoint CentredOffset(const QSize& button, const QSize& caption)
{
    return QPoint((button.width() - caption.width()) / 2, (button.height() - caption.height()) / 2);
}
