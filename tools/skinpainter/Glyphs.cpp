/*
 * Draws the marks from fixed offsets around a given centre, so the caller's choice of whole or
 * half coordinates decides whether straight edges land on pixel boundaries. Solid shapes are
 * filled without touching the painter's state, while marks stroked with a pen save and restore it.
 * The loudspeaker takes no centre: it is scaled from the painter's current origin.
 */
#include "Glyphs.h"

#include <QPainterPath>
#include <QPolygonF>

namespace {

void FillPolygon(QPainter& p, const QPolygonF& poly, const QColor& color)
{
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    p.fillPath(path, color);
}

// A triangle pointing right (dir 1) or left (dir -1), its flat side at x0.
QPolygonF Triangle(qreal x0, qreal cy, qreal length, qreal halfHeight, int dir)
{
    // Only the tip depends on dir; both corners of the flat side stay at x0, so a caller placing a
    // left-pointing triangle passes its right edge.
    return QPolygonF({QPointF(x0, cy - halfHeight), QPointF(x0 + dir * length, cy),
                      QPointF(x0, cy + halfHeight)});
}

}  // namespace

void DrawTransportGlyph(QPainter& p, TransportGlyph glyph, QPointF c, const QColor& color)
{
    const qreal x = c.x(), y = c.y();
    switch (glyph) {
    case TransportGlyph::Play:
        // For a key centred at (15, 11.5) the flat side is at x = 12, the tip at x = 20, and the
        // height runs from y = 7 to 16, all whole pixels.
        FillPolygon(p, Triangle(x - 3, y, 8, 4.5, 1), color);
        break;
    case TransportGlyph::Pause:
        p.fillRect(QRectF(x - 4, y - 4.5, 3, 9), color);
        p.fillRect(QRectF(x + 1, y - 4.5, 3, 9), color);
        break;
    case TransportGlyph::Stop: {
        QPainterPath path;
        path.addRoundedRect(QRectF(x - 4, y - 4, 8, 8), 1, 1);
        p.fillPath(path, color);
        break;
    }
    case TransportGlyph::Previous:
        // The three parts touch and fill x - 6 to x + 6: the bar ends at x - 4, where the first
        // tip lies, and that triangle's flat side at x + 1 meets the second tip. Next is the
        // mirror image.
        p.fillRect(QRectF(x - 6, y - 4.5, 2, 9), color);
        FillPolygon(p, Triangle(x + 1, y, 5, 4.5, -1), color);
        FillPolygon(p, Triangle(x + 6, y, 5, 4.5, -1), color);
        break;
    case TransportGlyph::Next:
        p.fillRect(QRectF(x + 4, y - 4.5, 2, 9), color);
        FillPolygon(p, Triangle(x - 1, y, 5, 4.5, 1), color);
        FillPolygon(p, Triangle(x - 6, y, 5, 4.5, 1), color);
        break;
    case TransportGlyph::Eject:
        FillPolygon(p, QPolygonF({QPointF(x - 5, y + 1), QPointF(x, y - 4.5), QPointF(x + 5, y + 1)}),
                    color);
        p.fillRect(QRectF(x - 5, y + 2.5, 10, 2), color);
        break;
    }
}

void DrawRepeatGlyph(QPainter& p, QPointF c, const QColor& color)
{
    // Two arrows chasing each other round a 12 x 6 loop: along the top to the right,
    // along the bottom to the left.
    const qreal x0 = c.x() - 6, x1 = c.x() + 6, top = c.y() - 3, bottom = c.y() + 3;
    p.save();
    p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath upper;
    upper.moveTo(x0, c.y() + 1);
    upper.lineTo(x0, top + 2);
    upper.quadTo(x0, top, x0 + 2, top);
    // The line ends half a pixel inside the arrowhead, whose flat side is at x1 - 3.5. With a flat
    // cap nothing sticks out past the head, and the overlap leaves no gap between them.
    upper.lineTo(x1 - 3, top);
    QPainterPath lower;
    lower.moveTo(x1, c.y() - 1);
    lower.lineTo(x1, bottom - 2);
    lower.quadTo(x1, bottom, x1 - 2, bottom);
    lower.lineTo(x0 + 3, bottom);
    p.drawPath(upper);
    p.drawPath(lower);
    p.setPen(Qt::NoPen);
    FillPolygon(p, QPolygonF({QPointF(x1 - 3.5, top - 2.5), QPointF(x1, top), QPointF(x1 - 3.5, top + 2.5)}), color);
    FillPolygon(p, QPolygonF({QPointF(x0 + 3.5, bottom - 2.5), QPointF(x0, bottom), QPointF(x0 + 3.5, bottom + 2.5)}),
                color);
    p.restore();
}

void DrawListGlyph(QPainter& p, QPointF c, const QColor& color)
{
    // Three lines, each with a bullet: x on a pixel corner, y on a pixel centre.
    const qreal x = c.x() - 6;
    for (int i = -1; i <= 1; ++i) {
        // The two half-pixel shifts add up to one, so a whole c.y gives whole edges: with c.y = 7
        // the lines cover rows 3-4, 6-7 and 9-10, with one empty row between them.
        const qreal y = c.y() + 3 * i - 0.5;
        p.fillRect(QRectF(x, y - 0.5, 2, 2), color);
        p.fillRect(QRectF(x + 4, y - 0.5, 8, 2), color);
    }
}

void DrawMinimiseMark(QPainter& p, QPointF c, const QColor& color)
{
    p.fillRect(QRectF(c.x() - 3.5, c.y() + 2, 7, 1.5), color);
}

void DrawRollMark(QPainter& p, QPointF c, const QColor& color)
{
    p.save();
    // The round caps add 0.75 pixel beyond each end point, half the pen width, which brings the
    // mark to about 8.5 pixels wide.
    p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(c.x() - 3.5, c.y() + 2), QPointF(c.x(), c.y() - 1.5),
                              QPointF(c.x() + 3.5, c.y() + 2)}));
    p.restore();
}

void DrawCloseMark(QPainter& p, QPointF c, const QColor& color)
{
    p.save();
    p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - 3, c.y() - 3), QPointF(c.x() + 3, c.y() + 3));
    p.drawLine(QPointF(c.x() + 3, c.y() - 3), QPointF(c.x() - 3, c.y() + 3));
    p.restore();
}

void DrawSpeaker(QPainter& p, qreal size, const QColor& body, const QColor& mark, bool muted)
{
    // Designed on a 28-pixel grid and scaled.
    p.save();
    // The scale also applies to pen widths, so strokes keep their proportion to the body. To place
    // the icon elsewhere, translate the painter before the call.
    p.scale(size / 28.0, size / 28.0);
    QPainterPath speaker;
    speaker.moveTo(3, 10.5);
    speaker.lineTo(8, 10.5);
    speaker.lineTo(14, 5);
    speaker.lineTo(14, 23);
    speaker.lineTo(8, 17.5);
    speaker.lineTo(3, 17.5);
    speaker.closeSubpath();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(2.5, 10, 6, 8), 1.5, 1.5);
    // Merging the outlines covers their overlap once; filled separately, a translucent body colour
    // would come out darker there.
    p.fillPath(speaker.united(rounded), body);

    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.setPen(QPen(mark, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17.5, 10.5), QPointF(24.5, 17.5));
        p.drawLine(QPointF(24.5, 10.5), QPointF(17.5, 17.5));
    } else {
        // Two waves from the cone's mouth, the outer one fainter.
        const QPointF centre(13, 14);
        const auto wave = [&](qreal r, qreal alpha, int halfSpan) {
            QColor c = mark;
            // Multiplied with the mark's own alpha, so a translucent mark colour keeps its
            // transparency in both waves.
            c.setAlphaF(mark.alphaF() * alpha);
            p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree from three o'clock, so a halfSpan of
            // 50 starts at -800 and spans 1600, opening evenly to the right.
            p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -halfSpan * 16, 2 * halfSpan * 16);
        };
        wave(5.5, 1.0, 50);
        // The outer edge reaches 13 + 10.5 + 1 (half the pen) = 24.5, inside the 28-pixel grid.
        wave(10.5, 0.7, 46);
    }
    p.restore();
}
