/*
 * Forwards mouse events as signals; the base handlers are not called, so the events stay accepted
 * and do not go on to the parent.
 */
#include "skin/SkinnedWidget.h"

#include <QMouseEvent>

SkinnedWidget::SkinnedWidget(QWidget* parent, const QString& name) : SkinPainted<QWidget>(parent) {
    if (!name.isEmpty()) setObjectName(name);
    // Otherwise moves arrive only while a button is held.
    setMouseTracking(true);
}

void SkinnedWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position().toPoint());
}

void SkinnedWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), event->position().toPoint());
}

void SkinnedWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->buttons(), event->position().toPoint());
}
