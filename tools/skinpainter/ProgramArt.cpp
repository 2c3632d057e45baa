// The program icon and the pointer of the time display; the same for every skin.

#include "Draw.h"
#include "SkinArt.h"

#include <QPainterPath>

QImage PaintProgramIcon(int size)
{
    // Designed on a 256 grid: a graphite tile, a cyan disc with a play mark, and two
    // sound rings to its right.
    QImage image = NewCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    const QRectF tile(12, 12, 232, 232);
    FillRounded(p, tile.translated(0, 4), 52, QColor(0, 0, 0, 70));
    FillRounded(p, tile, 52, QColor("#0b0d10"));
    FillRounded(p, tile.adjusted(3, 3, -3, -3), 49, QColor("#59616c"));
    const QRectF face = tile.adjusted(3, 6, -3, -3);
    FillRounded(p, face, 49, VerticalGradient(face, QColor("#3b424c"), QColor("#1a1d22")));

    const QPointF centre(112, 128);
    QRadialGradient glow(centre, 100);
    glow.setColorAt(0, QColor(79, 195, 247, 90));
    glow.setColorAt(1, QColor(79, 195, 247, 0));
    p.fillRect(tile, glow);

    // Sound rings.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#4fc3f7"), 13, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(centre.x() - 86, centre.y() - 86, 172, 172), -42 * 16, 84 * 16);
    p.setPen(QPen(QColor(79, 195, 247, 130), 13, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(centre.x() - 114, centre.y() - 114, 228, 228), -36 * 16, 72 * 16);

    // Disc and play mark.
    const QRectF disc(centre.x() - 62, centre.y() - 62, 124, 124);
    QLinearGradient discFill(disc.topLeft(), disc.bottomRight());
    discFill.setColorAt(0, QColor("#7fd9ff"));
    discFill.setColorAt(1, QColor("#1f8fd0"));
    p.setPen(Qt::NoPen);
    p.setBrush(discFill);
    p.drawEllipse(disc);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 120), 3));
    p.drawArc(disc.adjusted(3, 3, -3, -3), 30 * 16, 120 * 16);
    QPainterPath play;
    play.moveTo(centre.x() - 18, centre.y() - 32);
    play.lineTo(centre.x() + 34, centre.y());
    play.lineTo(centre.x() - 18, centre.y() + 32);
    play.closeSubpath();
    QPainterPathStroker round;
    round.setWidth(10);
    round.setJoinStyle(Qt::RoundJoin);
    p.fillPath(play.united(round.createStroke(play)), QColor("#ffffff"));
    return image;
}

QImage PaintTimePointer()
{
    // An arrow whose tip is the hotspot (kTimePointerHotspotX, kTimePointerHotspotY) =
    // (1, 1), with a small clock badge: the time display toggles elapsed and remaining
    // time on a click.
    QImage image = NewCanvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1.5, 1.5);
    arrow.lineTo(1.5, 20);
    arrow.lineTo(6, 15.8);
    arrow.lineTo(9.2, 23);
    arrow.lineTo(12.2, 21.6);
    arrow.lineTo(9.2, 14.6);
    arrow.lineTo(15.2, 14.6);
    arrow.closeSubpath();
    p.setPen(QPen(QColor("#000000"), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor("#ffffff"));
    p.drawPath(arrow);

    const QRectF badge(17, 17, 14, 14);
    p.setPen(QPen(QColor("#0b0d10"), 1.2));
    p.setBrush(QColor("#2aa3e0"));
    p.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor("#ffffff"), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = badge.center();
    p.drawLine(c, c + QPointF(0, -4.2));
    p.drawLine(c, c + QPointF(3.2, 0));
    return image;
}
