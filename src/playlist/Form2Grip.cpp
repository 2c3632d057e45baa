/*
 * Reports the pointer's y during a left drag and keeps no drag state of its own.
 */
#include "playlist/Form2Grip.h"

#include <QMouseEvent>

Form2Grip::Form2Grip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SizeVerCursor);
}

void Form2Grip::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Form2Grip::mouseMoveEvent(QMouseEvent* event)
{
    // For move events button() is NoButton; the held buttons are in buttons().
    if (event->buttons() & Qt::LeftButton) emit dragged(static_cast<int>(event->position().y()));
    event->accept();
}
