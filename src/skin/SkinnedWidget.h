#pragma once
// The one base class of every skinned control of the main window: the caption bar,
// the transport buttons, the hover overlay, the two toggles, the position bar and its
// thumb, the volume icon and the volume bars. It owns their painting and their mouse
// input.
//
// Painting. A control keeps a canvas of its own size that holds what was last painted
// into it, like a picture box that keeps its drawing: paintRegion() copies a region of
// a skin picture into the canvas, unscaled, and what the region does not cover keeps
// what was there before (at first the control's fill colour). A control may instead
// show one picture stretched over its whole area (setStretchedPicture). Paint events
// only draw what is already there; skin pictures are cut when a skin loads.
//
// Real-valued geometry. setGeometryF() takes a rectangle with fractional edges (the
// transport buttons of a strip whose width is not a multiple of 6). The widget itself
// sits on SnapToPixels() of it, and paintRegion() draws at the real left and top
// relative to that snapped place, so faces land at their sub-pixel offsets and the
// row never drifts from the strip's columns.
//
// Input. pressed() and released() report every press and release with the position
// in the control's pixels; moved() every pointer move (the control tracks the mouse).
// clicked() fires for a left button only when the press and the release both land on
// this control.

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>

class SkinnedWidget : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedWidget(QWidget* parent = nullptr, const QString& name = QString());

    // The place in the parent's pixels, fractional edges allowed.
    void setGeometryF(const QRectF& r);
    QRectF geometryF() const { return geometryF_; }
    void setSizeF(const QSizeF& size);   // keeps the left and top
    void moveF(const QPointF& topLeft);  // keeps the size

    // The colour the canvas starts with and shows where nothing was painted.
    void setFillColor(const QColor& color);
    QColor fillColor() const { return fill_; }

    // Copies source (a region of picture, in its pixels) unscaled to the control's
    // real top-left corner. A null picture paints nothing.
    void paintRegion(const QPixmap& picture, const QRectF& source);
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
    // What the control shows now, as an image of its own size (tests and checks).
    QImage snapshot() const;

    // The control's text tag (small state, such as the overlay's button code).
    QString tag;

signals:
    void pressed(Qt::MouseButton button, QPoint pos);
    void released(Qt::MouseButton button, QPoint pos);
    void moved(Qt::MouseButtons buttons, QPoint pos);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ensureCanvas();

    QRectF geometryF_;
    QColor fill_ = QColor(0xC0, 0xC0, 0xC0);
    QPixmap canvas_;
    QPixmap stretched_;
    bool leftPressed_ = false;
    bool transparent_ = false;
};
