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
    return QPolygonF({QPointF(x0, cy - halfHeight), QPointF(x0 + dir * length, cy),
                      QPointF(x0, cy + halfHeight)});
}

}  // namespace

void DrawTransportGlyph(QPainter& p, TransportGlyph glyph, QPointF c, const QColor& color)
{
    const qreal x = c.x(), y = c.y();
    switch (glyph) {
    case TransportGlyph::Play:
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
    // A rounded loop 12 x 7 with a gap on the top right closed by an arrow head.
    p.save();
    p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath loop;
    const QRectF r(c.x() - 6, c.y() - 3.5, 12, 7);
    loop.moveTo(r.left() + 6.5, r.top());
    loop.lineTo(r.left() + 2.5, r.top());
    loop.arcTo(QRectF(r.left(), r.top(), 5, 7), 90, 180);
    loop.lineTo(r.right() - 2.5, r.bottom());
    loop.arcTo(QRectF(r.right() - 5, r.top(), 5, 7), -90, 180);
    loop.lineTo(r.right() - 3.5, r.top());
    p.drawPath(loop);
    p.setPen(Qt::NoPen);
    FillPolygon(p,
                QPolygonF({QPointF(r.left() + 6, r.top() - 2.5), QPointF(r.left() + 9, r.top()),
                           QPointF(r.left() + 6, r.top() + 2.5)}),
                color);
    p.restore();
}

void DrawListGlyph(QPainter& p, QPointF c, const QColor& color)
{
    // Three lines, each with a bullet: x on a pixel corner, y on a pixel centre.
    const qreal x = c.x() - 6;
    for (int i = -1; i <= 1; ++i) {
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
    p.scale(size / 28.0, size / 28.0);
    QPainterPath speaker;
    speaker.moveTo(4, 10.5);
    speaker.lineTo(9, 10.5);
    speaker.lineTo(15, 5);
    speaker.lineTo(15, 23);
    speaker.lineTo(9, 17.5);
    speaker.lineTo(4, 17.5);
    speaker.closeSubpath();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(3.5, 10, 6, 8), 1.5, 1.5);
    p.fillPath(speaker.united(rounded), body);

    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.setPen(QPen(mark, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18.5, 10.5), QPointF(25, 17.5));
        p.drawLine(QPointF(25, 10.5), QPointF(18.5, 17.5));
    } else {
        p.setPen(QPen(mark, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(12, 9, 8, 10), -50 * 16, 100 * 16);
        p.drawArc(QRectF(10, 5.5, 14, 17), -52 * 16, 104 * 16);
        QColor faint = mark;
        faint.setAlphaF(mark.alphaF() * 0.55);
        p.setPen(QPen(faint, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(8, 2, 20, 24), -54 * 16, 108 * 16);
    }
    p.restore();
}
