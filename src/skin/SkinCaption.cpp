/*
 * Draws the caption bar from a kept titlebar picture: a new picture, a resize and, in Halves mode,
 * a change of active state all end in recut(), which clears the canvas first so that nothing of
 * the earlier cut remains.
 */
#include "skin/SkinCaption.h"

#include "skin/SkinRegions.h"

SkinCaption::SkinCaption(Mode mode, const QColor& fill, QWidget* parent, const QString& name)
    : SkinnedWidget(parent, name), mode_(mode) {
    setFillColor(fill);
}

void SkinCaption::setTitlebar(const QPixmap& titlebar) {
    titlebar_ = titlebar;
    recut();
}

void SkinCaption::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // ActiveAtRight looks the same in both states, so only the flag changes.
    if (mode_ == Mode::Halves) recut();
}

void SkinCaption::resizeEvent(QResizeEvent* event) {
    SkinnedWidget::resizeEvent(event);
    recut();
}

void SkinCaption::recut() {
    clearCanvas();
    if (titlebar_.isNull()) return;
    const QSizeF picture(titlebar_.size());
    if (mode_ == Mode::Halves) {
        paintRegion(titlebar_, CaptionRegion(picture, active_));
        return;
    }
    const VideoCaptionPaint paint = VideoCaptionRegion(picture, width());
    paintRegion(titlebar_, paint.source, QPointF(paint.targetX, 0.0));
}
