#pragma once
// The marks drawn on keys and bars, each centred on a point and filled with one
// colour. Sizes are in pixels and chosen so that straight edges fall on pixel
// boundaries when the centre is a pixel corner (x whole) or a pixel centre (y .5), as
// noted per glyph.

#include <QColor>
#include <QPainter>
#include <QPointF>

enum class TransportGlyph { Previous, Play, Pause, Stop, Next, Eject };

// About 12 x 9 pixels; centre x on a pixel corner, y on a pixel centre.
void DrawTransportGlyph(QPainter& p, TransportGlyph glyph, QPointF centre, const QColor& color);

// Toggle marks, about 14 x 8 pixels: a looping arrow (repeat) and a list of lines.
void DrawRepeatGlyph(QPainter& p, QPointF centre, const QColor& color);
void DrawListGlyph(QPainter& p, QPointF centre, const QColor& color);

// Caption marks, 7 x 7 pixels: minimise (a bar), roll up (a chevron), close (a cross).
void DrawMinimiseMark(QPainter& p, QPointF centre, const QColor& color);
void DrawRollMark(QPainter& p, QPointF centre, const QColor& color);
void DrawCloseMark(QPainter& p, QPointF centre, const QColor& color);

// A loudspeaker in a box of `size` pixels; with waves, or with a cross when muted.
void DrawSpeaker(QPainter& p, qreal size, const QColor& body, const QColor& mark, bool muted);
