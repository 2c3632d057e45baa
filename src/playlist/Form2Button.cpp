/*
 * Holds one picture and repaints when it changes; presses and pointer entry go out as signals, so
 * no pressed or hover state is kept.
 */
#include "playlist/Form2Button.h"

#include <QMouseEvent>
#include <QPainter>

Form2Button::Form2Button(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void Form2Button::setFace(const QPixmap& face)
{
    face_ = face;
    update();
}

QPixmap Form2Button::face() const
{
    return face_;
}

void Form2Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (face_.isNull()) {
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().dark().color());
        // The outline is drawn one pixel beyond a rectangle's width and height, so without the
        // shrink its right and bottom edges would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.drawPixmap(0, 0, face_);
}

void Form2Button::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit pressed();
    event->accept();
}

void Form2Button::enterEvent(QEnterEvent* event)
{
    emit entered();
    QWidget::enterEvent(event);
}
