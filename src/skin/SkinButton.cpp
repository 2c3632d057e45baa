#include "skin/SkinButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>

SkinButton::SkinButton(QWidget* parent, const QString& name) : SkinPainted<QAbstractButton>(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
    // The roles of a picture box, not of a push button: the captions laid on the
    // button draw in their own text colour (a child takes its parent's roles).
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

void SkinButton::setFace(const QPixmap& face) {
    if (face.cacheKey() == face_.cacheKey() && !face.isNull()) return;
    face_ = face;
    paintFace(face_, QRectF(face_.rect()));
}

void SkinButton::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void SkinButton::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor SkinButton::textColor() const { return palette().color(QPalette::WindowText); }

QSize SkinButton::sizeHint() const {
    if (!text().isEmpty())
        return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(alignment_), text()).size();
    if (!face_.isNull()) return face_.size();
    return size();
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSurface(p);
    if (!text().isEmpty())
        style()->drawItemText(&p, rect(), int(alignment_), palette(), isEnabled(), text(), QPalette::WindowText);
}

void SkinButton::resizeEvent(QResizeEvent* event) {
    SkinPainted<QAbstractButton>::resizeEvent(event);
    if (!face_.isNull()) paintFace(face_, QRectF(face_.rect()));
}

void SkinButton::enterEvent(QEnterEvent* event) {
    emit entered();
    SkinPainted<QAbstractButton>::enterEvent(event);
}

bool SkinButton::event(QEvent* event) {
    // A button with no text of its own is named by its tool tip for assistive tools.
    if (event->type() == QEvent::ToolTipChange && text().isEmpty()) setAccessibleName(toolTip());
    return SkinPainted<QAbstractButton>::event(event);
}
