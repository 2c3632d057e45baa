/*
 * Converts native positions to logical ones and chooses window places by rectangle arithmetic,
 * keeping no state between calls. Placing starts from a home screen, found by overlap and then by
 * distance, and clamps each coordinate into it. PlaceOnScreens moves a window only when its
 * caption is out of reach, while PlaceBesideMainWindow tries four spots before it falls back on
 * the same clamping. Far edges are passed as left plus width, because QRect::right() is one pixel
 * less.
 */
#include "common/ScreenPlace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

int64_t OverlapArea(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : int64_t(both.width()) * both.height();
}

// Squared distance between the nearest points of two rectangles (0 when they touch).
int64_t GapSquared(const QRect& a, const QRect& b) {
    // At most one difference is positive; where the spans overlap neither is, and 0 wins. Spans
    // 0..99 and 150..199 give 150 - 99 = 51.
    const int64_t dx = std::max<int64_t>({0, int64_t(b.left()) - a.right(), int64_t(a.left()) - b.right()});
    const int64_t dy = std::max<int64_t>({0, int64_t(b.top()) - a.bottom(), int64_t(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

// The screen a window belongs to: the one it overlaps most, else the nearest.
const QRect* HomeScreen(const QRect& window, const std::vector<QRect>& screens) {
    const QRect* best = nullptr;
    int64_t bestOverlap = 0;
    int64_t bestGap = std::numeric_limits<int64_t>::max();
    for (const QRect& s : screens) {
        if (s.isEmpty()) continue;
        const int64_t overlap = OverlapArea(window, s);
        const int64_t gap = GapSquared(window, s);
        // Once a screen overlaps, distance no longer counts. Both comparisons are strict, so the
        // earlier of two equal screens stays.
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && gap < bestGap)) {
            best = &s;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    // Points into the caller's vector; null when it holds no screen with an area.
    return best;
}

// One coordinate kept within [low, high - length], or at low when it cannot fit.
int Clamp(int at, int length, int low, int high) {
    // The outer max must be the lower bound: length 1200 on 0..1000 gives min(at, -200), and max
    // lifts that to 0.
    return std::max(low, std::min(at, high - length));
}

}  // namespace

QPoint NativeToLogical(QPoint native, const std::vector<ScreenArea>& screens) {
    if (screens.empty()) return native;
    const ScreenArea* on = &screens.front();
    for (const ScreenArea& s : screens) {
        const QRect nativeArea(s.geometry.topLeft(),
                               QSize(int(std::lround(s.geometry.width() * s.scale)),
                                     int(std::lround(s.geometry.height() * s.scale))));
        if (nativeArea.contains(native)) {
            on = &s;
            break;
        }
    }
    // A scale of zero or less counts as 1, which keeps the division below defined.
    const double scale = on->scale > 0 ? on->scale : 1.0;
    const QPoint origin = on->geometry.topLeft();
    // With the screen's left at 1920 and scale 2, native x 2120 becomes 1920 + 200 / 2 = 2020.
    return origin + QPoint(int(std::lround((native.x() - origin.x()) / scale)),
                           int(std::lround((native.y() - origin.y()) / scale)));
}

bool ReachableOnScreens(const QRect& window, const std::vector<QRect>& screens) {
    const QRect caption(window.topLeft(), QSize(window.width(), std::min(kCaptionRows, window.height())));
    const int wide = std::min(kMinVisibleWidth, caption.width());
    const int high = std::min(kMinVisibleRows, caption.height());
    // Each screen must show enough by itself: strips of 20 pixels on two screens do not add up to
    // 32.
    for (const QRect& s : screens) {
        const QRect shown = caption.intersected(s);
        if (!shown.isEmpty() && shown.width() >= wide && shown.height() >= high) return true;
    }
    return false;
}

QPoint FitOnScreens(const QRect& window, const std::vector<QRect>& screens) {
    const QRect* home = HomeScreen(window, screens);
    if (!home) return window.topLeft();
    return QPoint(Clamp(window.left(), window.width(), home->left(), home->left() + home->width()),
                  Clamp(window.top(), window.height(), home->top(), home->top() + home->height()));
}

QPoint PlaceOnScreens(const QRect& window, const std::vector<QRect>& screens) {
    return ReachableOnScreens(window, screens) ? window.topLeft() : FitOnScreens(window, screens);
}

QPoint PlaceBesideMainWindow(const QRect& mainWindow, const QRect& lowest, const QSize& size,
                             const std::vector<QRect>& screens) {
    const QRect* home = HomeScreen(mainWindow, screens);
    const QPoint right(mainWindow.left() + mainWindow.width(), mainWindow.top());
    if (!home) return right;
    const int screenRight = home->left() + home->width();
    const int screenBottom = home->top() + home->height();
    const int level = Clamp(mainWindow.top(), size.height(), home->top(), screenBottom);
    const int under = Clamp(mainWindow.left(), size.width(), home->left(), screenRight);
    // In order: to the right, below the lowest window, to the left, above; each slid
    // along its edge as far as the screen needs.
    const QPoint candidates[] = {
        {right.x(), level},
        {under, lowest.top() + lowest.height()},
        {mainWindow.left() - size.width(), level},
        {under, mainWindow.top() - size.height()},
    };
    for (const QPoint& at : candidates)
        if (home->contains(QRect(at, size))) return at;
    // Only the home screen is passed, so the fallback cannot land on a neighbouring one.
    return FitOnScreens(QRect(candidates[1], size), {*home});
}
