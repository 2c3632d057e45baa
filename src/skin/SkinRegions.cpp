/*
 * Turns picture sizes into rectangles by plain arithmetic and keeps no state, so calls may come in
 * any order. The button functions share one unrounded column width, which keeps the row in the
 * window in step with the columns of the strip. A bad index gives an empty rectangle, and the
 * overlay functions pass that on.
 */
#include "skin/SkinRegions.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsButtonIndex(int i) { return i >= 0 && i < kTransportButtonCount; }
}  // namespace

qreal TransportButtonWidth(const QSizeF& strip)
{
    return strip.width() / kTransportButtonCount;
}

QRectF TransportButtonRect(const QSizeF& strip, int i)
{
    if (!IsButtonIndex(i)) return {};
    const qreal w = TransportButtonWidth(strip);
    return {kFirstButtonPlace.x() + i * w, kFirstButtonPlace.y(), w, strip.height() / 2};
}

int TransportButtonAt(const QSizeF& strip, const QPointF& p)
{
    // With a 100-pixel strip button 1 starts at 32.667, so x = 32 hits button 0 and x = 33 hits
    // button 1.
    for (int i = 0; i < kTransportButtonCount; ++i) {
        const QRectF r = TransportButtonRect(strip, i);
        if (p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() &&
            p.y() < r.top() + r.height())
            return i;
    }
    return -1;
}

QRectF ButtonFaceRegion(const QSizeF& strip, int i)
{
    if (!IsButtonIndex(i)) return {};
    const qreal w = TransportButtonWidth(strip);
    return {i * w, 0.0, w, strip.height() / 2};
}

QRectF ButtonHoverRegion(const QSizeF& strip, int i)
{
    if (!IsButtonIndex(i)) return {};
    const qreal w = TransportButtonWidth(strip);
    return {i * w, strip.height() / 2, w, strip.height() / 2};
}

QRectF HoverOverlayRect(const QSizeF& strip, int i)
{
    const QRectF button = TransportButtonRect(strip, i);
    if (button.isNull()) return {};
    // A strip under 4 rows tall would otherwise give a negative height.
    return {button.left(), button.top(), button.width(), std::max(0.0, button.height() - 2)};
}

QRectF HoverOverlaySource(const QSizeF& strip, int i)
{
    QRectF source = ButtonHoverRegion(strip, i);
    // Source and target need equal heights, or the painter would scale the picture.
    source.setHeight(HoverOverlayRect(strip, i).height());
    return source;
}

QSizeF ToggleSize(const QSizeF& picture)
{
    return {picture.width(), picture.height() / 2};
}

QRectF ToggleRegion(const QSizeF& picture, bool checked)
{
    const qreal half = picture.height() / 2;
    // For a 30-row picture the checked region is rows 14 to 28.
    return {0.0, checked ? half - 1 : 0.0, picture.width(), half};
}

QRectF CaptionRegion(const QSizeF& titlebar, bool active)
{
    const qreal half = titlebar.height() / 2;
    return {0.0, active ? 0.0 : half - 1, titlebar.width(), half};
}

VideoCaptionPaint VideoCaptionRegion(const QSizeF& titlebar, int barWidth)
{
    const qreal half = titlebar.height() / 2;
    // A 300-pixel picture on a 200-pixel bar gives c = 100, the source's left; on a 350-pixel bar
    // c = -50, so it lands at x = 50.
    const qreal c = std::trunc(titlebar.width() - barWidth);
    if (c > 0) return {QRectF(c, 0.0, barWidth, half), 0.0};
    return {QRectF(0.0, 0.0, titlebar.width(), half), -c};
}

CaptionZone CaptionZoneAt(int x)
{
    // The order matters: each test relies on the earlier ones having failed.
    if (x < 260) return CaptionZone::Move;
    if (x <= 272) return CaptionZone::Minimise;
    if (x <= 285) return CaptionZone::RollUp;
    if (x <= 288) return CaptionZone::Nothing;
    return CaptionZone::Close;
}

QRect SnapToPixels(const QRectF& r)
{
    const auto edge = [](qreal v) { return static_cast<int>(std::floor(v + 0.5)); };
    const int left = edge(r.left());
    const int top = edge(r.top());
    // Sizes come from the rounded edges: edges 16, 32.667 and 49.333 give widths 17 and 16.
    return QRect(left, top, edge(r.left() + r.width()) - left, edge(r.top() + r.height()) - top);
}
