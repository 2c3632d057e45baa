#include "skin/SkinLabel.h"

#include <QMouseEvent>
#include <QPalette>

SkinLabel::SkinLabel(QWidget* parent, const QString& name) : QLabel(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    setTextColor(Qt::black);
}

void SkinLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor SkinLabel::textColor() const { return palette().color(QPalette::WindowText); }

void SkinLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    emit pressed(event->button(), event->position().toPoint());
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) leftPressed_ = false;
    if (click) emit clicked();
}
