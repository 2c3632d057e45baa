#pragma once
// Where a top-level window may stand on the screens there are now: plain arithmetic
// over rectangles, no widget involved.
//
// Units: the program's places are logical pixels (the pixels widgets are laid out in);
// the X server and the window manager speak in native pixels, which are `scale` logical
// pixels each way on a scaled screen (QT_SCALE_FACTOR=2 makes a 300-pixel window 600
// native pixels wide). A screen's top-left corner is the same number in both units;
// only distances within it scale. Stored places are twips of logical pixels.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

struct ScreenArea {
    QRect geometry;       // logical pixels
    double scale = 1.0;   // native pixels per logical pixel
};

// A place the X server gives (native pixels) as a logical place: measured from the
// top-left corner of the screen it lies on, scaled down by that screen's scale. A
// place on no screen is taken through the first screen's scale; with no screens it
// stands as it is.
QPoint NativeToLogical(QPoint native, const std::vector<ScreenArea>& screens);

// The part of a window that must be on a screen for its place to be kept: its caption
// bar (the top kCaptionRows rows) shows on one screen at least kMinVisibleWidth pixels
// wide (the whole width of a narrower window) and kMinVisibleRows rows high, enough to
// take hold of and drag.
inline constexpr int kCaptionRows = 15;
inline constexpr int kMinVisibleWidth = 32;
inline constexpr int kMinVisibleRows = 8;
bool ReachableOnScreens(const QRect& window, const std::vector<QRect>& screens);

// The window moved wholly onto the screen it overlaps most (the nearest one when it
// overlaps none), by the least distance; a window larger than that screen keeps its
// top-left corner on it. With no screens the place stands.
QPoint FitOnScreens(const QRect& window, const std::vector<QRect>& screens);

// The place a window is shown at: its own when it is reachable, else moved wholly onto
// a screen (FitOnScreens).
QPoint PlaceOnScreens(const QRect& window, const std::vector<QRect>& screens);

// The first place of a window of the given size beside the main window, on the main
// window's screen (the one it overlaps most), wholly on it and clear of the main
// window where it can be: to its right (top edges level), else below `lowest` (the
// docked playlist window, or the main window itself when no playlist shows; left edges
// level), else to its left, else above it; each slid along that edge as far as the
// screen needs. When none fits, the place below is moved wholly onto the screen.
QPoint PlaceBesideMainWindow(const QRect& mainWindow, const QRect& lowest, const QSize& size,
                             const std::vector<QRect>& screens);
