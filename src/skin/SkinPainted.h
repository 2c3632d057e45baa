#pragma once
// The painting every skinned control shares, over any widget class: the plain controls
// (SkinnedWidget, over QWidget) and the buttons (SkinButton, over QAbstractButton).
//
// A control keeps a canvas of its own size that holds what was last painted into it,
// like a picture box that keeps its drawing: paintRegion() copies a region of a skin
// picture into the canvas, unscaled, and what the region does not cover keeps what was
// there before (at first the control's fill colour); paintFace() cuts the whole face
// anew. A control may instead show one picture stretched over its whole area
// (setStretchedPicture). Paint events only draw what is already there; skin pictures
// are cut when a skin loads.
//
// Real-valued geometry. setGeometryF() takes a rectangle with fractional edges (the
// transport buttons of a strip whose width is not a multiple of 6). The widget itself
// sits on SnapToPixels() of it, and paintRegion() draws at the real left and top
// relative to that snapped place, so faces land at their sub-pixel offsets and the
// row never drifts from the strip's columns. A control placed by whole pixels
// (setGeometry, move) draws at its top-left corner.
//
// GUI thread only.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

template <class Base>
class SkinPainted : public Base {
public:
    explicit SkinPainted(QWidget* parent);

    // The place in the parent's pixels, fractional edges allowed.
    void setGeometryF(const QRectF& r);
    QRectF geometryF() const { return geometryF_; }
    void setSizeF(const QSizeF& size);   // keeps the left and top
    void moveF(const QPointF& topLeft);  // keeps the size

    // The colour the canvas starts with and shows where nothing was painted.
    void setFillColor(const QColor& color);
    QColor fillColor() const { return fill_; }

    // Copies source (a region of picture, in its pixels) unscaled to the control's
    // real top-left corner, moved right and down by `at`. A null picture paints nothing.
    void paintRegion(const QPixmap& picture, const QRectF& source, QPointF at = {});
    // The control's whole face cut anew from source: the canvas is cleared to the fill
    // colour first, so nothing of an earlier face (another skin's, another size's)
    // shows at its edges. A null picture leaves the canvas cleared.
    void paintFace(const QPixmap& picture, const QRectF& source);
    // Clears the canvas to the fill colour.
    void clearCanvas();
    // Shows picture stretched over the whole control instead of the canvas (a null
    // picture goes back to the canvas).
    void setStretchedPicture(const QPixmap& picture);
    QPixmap stretchedPicture() const { return stretched_; }
    // A transparent control paints only its picture, over what lies behind it (the
    // volume icon over the window's background).
    void setTransparent(bool transparent);
    bool isTransparent() const { return transparent_; }
    // What the control shows now, as an image of its own size (tests and checks).
    QImage snapshot() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Draws the canvas or the stretched picture (what paintEvent shows) with p.
    void paintSurface(QPainter& p);

private:
    void ensureCanvas();
    // The real top-left relative to the whole-pixel place the widget sits on.
    QPointF subPixelOffset() const;

    QRectF geometryF_;
    QColor fill_ = QColor(0xC0, 0xC0, 0xC0);
    QPixmap canvas_;
    QPixmap stretched_;
    bool transparent_ = false;
};

extern template class SkinPainted<QWidget>;
extern template class SkinPainted<QAbstractButton>;
