#pragma once
// The fixed geometry of the skinned main window: where the transport buttons stand,
// which region of each skin picture a control shows, and the hot zones of the caption
// bar. Plain functions on sizes and rectangles, in pixels; no widget is involved.
//
// Real-valued widths. A button strip whose width is not a multiple of 6 gives buttons
// of a fractional width (a 100-pixel strip gives 16.667-pixel buttons) with fractional
// lefts. The rule for every caller:
// - Keep the QRectF values as they come from these functions; never round a width on
//   its own (that would make the row drift away from the strip's columns).
// - Paint with QPainter::drawPixmap(const QRectF& target, const QPixmap&, const QRectF&
//   source), target = the button's QRectF (or the overlay's), source = the matching
//   region below. Both rectangles have the same size, so nothing is scaled; Qt
//   resamples the fractional edges.
// - Where an integer rectangle is unavoidable (a child widget's geometry, hit testing
//   against whole-pixel mouse positions), use SnapToPixels(): it rounds the left and
//   right edges (and top and bottom) to the nearest whole pixel, halves up, so
//   neighbouring buttons share an edge with neither gap nor overlap.
// - A point belongs to the button whose half-open interval [left, left + w) holds its
//   x (TransportButtonAt).

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

inline constexpr int kTransportButtonCount = 6;   // previous, play, pause, stop, next, eject
inline constexpr QPointF kFirstButtonPlace{16.0, 116.0};   // left, top of Buttons1(0)

// w = strip width / 6, not rounded.
qreal TransportButtonWidth(const QSizeF& strip);

// Buttons1(i), i = 0..5: left 16 + i * w, top 116, w wide, strip height / 2 tall (the
// buttons stand edge to edge to the right of button 0). An empty rectangle for an i
// outside 0..5.
QRectF TransportButtonRect(const QSizeF& strip, int i);

// The index 0..5 of the button at point p (in window pixels), or -1 when p is on none.
int TransportButtonAt(const QSizeF& strip, const QPointF& p);

// The strip's region painted on button i: its normal face (i * w, 0, w, H / 2).
QRectF ButtonFaceRegion(const QSizeF& strip, int i);
// The strip's region shown by the hover overlay: (i * w, H / 2, w, H / 2), from exactly
// the middle row.
QRectF ButtonHoverRegion(const QSizeF& strip, int i);
// The hover overlay over button i: the button's left and top, w wide and the button's
// height less 2 (the button's bottom two rows stay visible). It shows the top of
// ButtonHoverRegion, drawn at its own top-left corner: the source for painting it is
// ButtonHoverRegion with its height cut to the overlay's.
QRectF HoverOverlayRect(const QSizeF& strip, int i);
QRectF HoverOverlaySource(const QSizeF& strip, int i);

// A two-row toggle picture (rep.bmp, pl.bmp) W x H: the toggle is W x H / 2; unchecked
// it shows (0, 0, W, H / 2), checked the region from one row above the middle,
// (0, H / 2 - 1, W, H / 2).
QSizeF ToggleSize(const QSizeF& picture);
QRectF ToggleRegion(const QSizeF& picture, bool checked);

// titlebar.bmp W x H: the active caption (0, 0, W, H / 2); the inactive caption from
// one row above the middle, (0, H / 2 - 1, W, H / 2). Drawn unscaled at the bar's
// top-left corner; the part of a wider bar right of the picture is left as it was.
QRectF CaptionRegion(const QSizeF& titlebar, bool active);

// The video window's caption: the active half of titlebar.bmp aligned with the right
// edge of a bar barWidth pixels wide. source is the picture's region to copy, targetX
// the bar's x at which its left edge lands (a wider picture loses its left part, a
// narrower one starts right of 0).
struct VideoCaptionPaint {
    QRectF source;
    qreal targetX;
};
VideoCaptionPaint VideoCaptionRegion(const QSizeF& titlebar, int barWidth);

// The hot zones of the main window's caption bar, by the press's x in whole pixels
// from the bar's left edge. They are fixed and do not follow the skin.
enum class CaptionZone {
    Move,       // x < 260 (and any negative x)
    Minimise,   // 260..272
    RollUp,     // 273..285: roll up to the caption, or back down
    Nothing,    // 286..288
    Close,      // x > 288
};
CaptionZone CaptionZoneAt(int x);

// Rounds each edge of r to the nearest whole pixel (halves up) and returns the
// rectangle between them; see the rule at the top.
QRect SnapToPixels(const QRectF& r);
