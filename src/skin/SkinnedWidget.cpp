#include "skin/SkinnedWidget.h"

#include "skin/SkinRegions.h"

#include <QMouseEvent>
#include <QPainter>

SkinnedWidget::SkinnedWidget(QWidget* parent, const QString& name) : QWidget(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinnedWidget::setGeometryF(const QRectF& r) {
    geometryF_ = r;
    setGeometry(SnapToPixels(r));
}

void SkinnedWidget::setSizeF(const QSizeF& size) { setGeometryF(QRectF(geometryF_.topLeft(), size)); }

void SkinnedWidget::moveF(const QPointF& topLeft) { setGeometryF(QRectF(topLeft, geometryF_.size())); }

void SkinnedWidget::setFillColor(const QColor& color) {
    fill_ = color;
    clearCanvas();
}

void SkinnedWidget::ensureCanvas() {
    if (canvas_.size() == size() || width() <= 0 || height() <= 0) return;
    QPixmap grown(size());
    grown.fill(fill_);
    if (!canvas_.isNull()) {
        QPainter p(&grown);
        p.drawPixmap(0, 0, canvas_);
    }
    canvas_ = grown;
}

void SkinnedWidget::clearCanvas() {
    ensureCanvas();
    if (!canvas_.isNull()) canvas_.fill(fill_);
    update();
}

void SkinnedWidget::paintRegion(const QPixmap& picture, const QRectF& source) {
    if (picture.isNull() || source.isEmpty()) return;
    ensureCanvas();
    if (canvas_.isNull()) return;
    // The real top-left relative to the whole-pixel place the widget sits on.
    const QPointF at = geometryF_.topLeft() - QPointF(geometry().topLeft());
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(QRectF(at, source.size()), picture, source);
    update();
}

void SkinnedWidget::paintFace(const QPixmap& picture, const QRectF& source) {
    clearCanvas();
    paintRegion(picture, source);
}

void SkinnedWidget::setStretchedPicture(const QPixmap& picture) {
    stretched_ = picture;
    update();
}

void SkinnedWidget::setTransparent(bool transparent) {
    transparent_ = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    update();
}

QImage SkinnedWidget::snapshot() const {
    QPixmap shot(size());
    shot.fill(fill_);
    QPainter p(&shot);
    if (!stretched_.isNull()) p.drawPixmap(rect(), stretched_);
    else if (!canvas_.isNull()) p.drawPixmap(0, 0, canvas_);
    p.end();
    return shot.toImage();
}

void SkinnedWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!stretched_.isNull()) {
        if (!transparent_) p.fillRect(rect(), fill_);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawPixmap(rect(), stretched_);
        return;
    }
    if (transparent_) return;
    ensureCanvas();
    if (canvas_.isNull()) p.fillRect(rect(), fill_);
    else p.drawPixmap(0, 0, canvas_);
}

void SkinnedWidget::resizeEvent(QResizeEvent* event) {
    ensureCanvas();
    QWidget::resizeEvent(event);
}

void SkinnedWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    emit pressed(event->button(), event->position().toPoint());
}

void SkinnedWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) leftPressed_ = false;
    // The receiver of released() may move or hide this control; decide the click first.
    emit released(event->button(), event->position().toPoint());
    if (click) emit clicked();
}

void SkinnedWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->buttons(), event->position().toPoint());
}
