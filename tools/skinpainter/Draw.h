#pragma once
// Small drawing helpers for crisp pixel art with QPainter: shapes whose edges fall on
// pixel boundaries, so 1-pixel lines stay 1 pixel and only rounded corners are
// anti-aliased.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

// A transparent ARGB canvas of the given size.
QImage NewCanvas(int width, int height);
QImage NewCanvas(QSize size);

// A vertical linear gradient over r, top colour to bottom colour.
QBrush VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom);

// Fills the rounded rectangle r (radius in pixels) with a brush.
void FillRounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& brush);

// A raised key: a 1-pixel border, a 1-pixel highlight along the inner top and a
// vertical gradient body.
struct KeyLook {
    QColor border, highlight, top, bottom;
};
void DrawKey(QPainter& p, const QRectF& r, qreal radius, const KeyLook& look);

// A sunken panel: dark top-left edge, light bottom-right edge, flat or graded fill.
void DrawInset(QPainter& p, const QRectF& r, qreal radius, const QColor& dark, const QColor& light,
               const QBrush& fill);

// Blends a over b by t (0 gives b, 1 gives a).
QColor Mix(const QColor& a, const QColor& b, qreal t);

// The image without alpha, ready for a BMP file.
QImage Opaque(const QImage& image);
