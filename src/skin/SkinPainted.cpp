/*
 * Keeps a pixmap canvas for a widget and puts it on the screen. paintRegion() and clearCanvas()
 * draw into the canvas and request an update; the paint event then shows the canvas, or the
 * stretched picture if one is set. Both call ensureCanvas() first, so the canvas has the widget's
 * present size before anything is drawn into it.
 */
#include "skin/SkinPainted.h"

#include "skin/SkinRegions.h"

#include <QAbstractButton>
#include <QPainter>
#include <QWidget>

template <class Base>
SkinPainted<Base>::SkinPainted(QWidget* parent) : Base(parent) {
    // Qt then skips erasing the background before a paint event, so paintSurface() has to cover
    // the whole area; setTransparent(true) withdraws this.
    this->setAttribute(Qt::WA_OpaquePaintEvent);
}

template <class Base>
void SkinPainted<Base>::setGeometryF(const QRectF& r) {
    // Stored before the move: setGeometry() can deliver a resize event at once, and a control that
    // cuts its face there needs the new offset.
    geometryF_ = r;
    this->setGeometry(SnapToPixels(r));
}

template <class Base>
void SkinPainted<Base>::setSizeF(const QSizeF& size) {
    setGeometryF(QRectF(geometryF_.topLeft(), size));
}

template <class Base>
void SkinPainted<Base>::moveF(const QPointF& topLeft) {
    setGeometryF(QRectF(topLeft, geometryF_.size()));
}

template <class Base>
void SkinPainted<Base>::setFillColor(const QColor& color) {
    fill_ = color;
    clearCanvas();
}

template <class Base>
void SkinPainted<Base>::ensureCanvas() {
    const QSize size = this->size();
    // An empty size leaves the canvas as it was, possibly still null, which is why callers test
    // for null afterwards.
    if (canvas_.size() == size || size.width() <= 0 || size.height() <= 0) return;
    QPixmap grown(size);
    grown.fill(fill_);
    if (!canvas_.isNull()) {
        QPainter p(&grown);
        // Copied unscaled to the top-left: a larger canvas shows the fill colour in the added
        // area, a smaller one loses its right and bottom edges.
        p.drawPixmap(0, 0, canvas_);
    }
    canvas_ = grown;
}

template <class Base>
QPointF SkinPainted<Base>::subPixelOffset() const {
    const QRect placed = this->geometry();
    // A plain setGeometry() or move() leaves geometryF_ out of date, and the mismatch shows it.
    // Otherwise a real left of 10.4 on a widget placed at 10 gives 0.4.
    if (SnapToPixels(geometryF_) != placed) return {};   // placed by whole pixels
    return geometryF_.topLeft() - QPointF(placed.topLeft());
}

template <class Base>
void SkinPainted<Base>::clearCanvas() {
    ensureCanvas();
    if (!canvas_.isNull()) canvas_.fill(fill_);
    this->update();
}

template <class Base>
void SkinPainted<Base>::paintRegion(const QPixmap& picture, const QRectF& source, QPointF at) {
    if (picture.isNull() || source.isEmpty()) return;
    ensureCanvas();
    if (canvas_.isNull()) return;
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Source and target have the same size, so nothing is scaled; the smoothing serves the
    // fractional offset.
    p.drawPixmap(QRectF(subPixelOffset() + at, source.size()), picture, source);
    this->update();
}

template <class Base>
void SkinPainted<Base>::paintFace(const QPixmap& picture, const QRectF& source) {
    clearCanvas();
    paintRegion(picture, source);
}

template <class Base>
void SkinPainted<Base>::setStretchedPicture(const QPixmap& picture) {
    stretched_ = picture;
    this->update();
}

template <class Base>
void SkinPainted<Base>::setTransparent(bool transparent) {
    transparent_ = transparent;
    this->setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    this->update();
}

template <class Base>
QImage SkinPainted<Base>::snapshot() const {
    QPixmap shot(this->size());
    shot.fill(fill_);
    QPainter p(&shot);
    if (!stretched_.isNull()) p.drawPixmap(this->rect(), stretched_);
    else if (!canvas_.isNull()) p.drawPixmap(0, 0, canvas_);
    p.end();
    return shot.toImage();
}

template <class Base>
void SkinPainted<Base>::paintSurface(QPainter& p) {
    if (!stretched_.isNull()) {
        if (!transparent_) p.fillRect(this->rect(), fill_);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawPixmap(this->rect(), stretched_);
        return;
    }
    if (transparent_) return;
    ensureCanvas();
    if (canvas_.isNull()) p.fillRect(this->rect(), fill_);
    else p.drawPixmap(0, 0, canvas_);
}

template <class Base>
void SkinPainted<Base>::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSurface(p);
}

template <class Base>
void SkinPainted<Base>::resizeEvent(QResizeEvent* event) {
    ensureCanvas();
    Base::resizeEvent(event);
}

// The member functions are defined only in this source file, so a further base class needs its own
// instantiation here to link.
template class SkinPainted<QWidget>;
template class SkinPainted<QAbstractButton>;
