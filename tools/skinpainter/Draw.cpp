/*
 * Builds raised keys and sunken panels by stacking filled rounded rectangles: an edge line is the
 * rim of a larger shape left showing around a smaller one, so the order of the fills matters.
 * Antialiasing is not set here; it comes from the painter the caller passes in.
 */
#include "Draw.h"

#include <QLinearGradient>
#include <QPainterPath>

QImage NewCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage NewCanvas(QSize size) { return NewCanvas(size.width(), size.height()); }

QBrush VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return QBrush(g);
}

void FillRounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& brush)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, brush);
}

void DrawKey(QPainter& p, const QRectF& r, qreal radius, const KeyLook& look)
{
    FillRounded(p, r, radius, look.border);
    const QRectF inner = r.adjusted(1, 1, -1, -1);
    FillRounded(p, inner, radius - 1, look.highlight);
    // Only the top edge moves, which leaves one highlight row showing: for a key on rows 1 to 21
    // the border shows on row 1, the highlight on row 2 and the body on rows 3 to 20.
    const QRectF body = inner.adjusted(0, 1, 0, 0);
    FillRounded(p, body, radius - 1, VerticalGradient(body, look.top, look.bottom));
}

void DrawInset(QPainter& p, const QRectF& r, qreal radius, const QColor& dark, const QColor& light,
               const QBrush& fill)
{
    // Light edge first (bottom and right show it), dark edge one pixel up-left over it.
    FillRounded(p, r, radius, light);
    FillRounded(p, r.adjusted(0, 0, -1, -1), radius, dark);
    FillRounded(p, r.adjusted(1, 1, -1, -1), radius - 1, fill);
}

QColor Mix(const QColor& a, const QColor& b, qreal t)
{
    // Adding 0.5 before the cast rounds to the nearest value: 255 over 42 at t = 0.3 gives 76.5 +
    // 29.4 + 0.5 = 106.4, so 106.
    const auto ch = [t](int x, int y) { return static_cast<int>(x * t + y * (1 - t) + 0.5); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()),
                  ch(a.alpha(), b.alpha()));
}

QImage Opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
