/*
 * Paints a caption bar in two layers: a red fill, then the part of the titlebar picture that
 * VideoCaptionRegion picks for the current width.
 */
#include "video/Form6Caption.h"

#include "skin/SkinColor.h"
#include "skin/SkinRegions.h"

#include <QPainter>

namespace {
constexpr int32_t kCaptionBack = 0x000000FF;   // &H000000FF&
}

Form6Caption::Form6Caption(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the widget before painting, so paintEvent must cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Form6Caption::setTitlebar(const QPixmap& titlebar)
{
    titlebar_ = titlebar;
    update();
}

QPixmap Form6Caption::titlebar() const
{
    return titlebar_;
}

void Form6Caption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SkinColorToQColor(kCaptionBack));
    if (titlebar_.isNull()) return;
    const VideoCaptionPaint paint = VideoCaptionRegion(QSizeF(titlebar_.size()), width());
    painter.drawPixmap(QRectF(QPointF(paint.targetX, 0.0), paint.source.size()), titlebar_,
                       paint.source);
}
