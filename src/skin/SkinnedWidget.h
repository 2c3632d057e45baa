#pragma once
// A skinned control that is not a button: the main window's transport buttons (they
// only show the hover overlay), the position bar and its thumb, and the base of the
// caption bars. It paints as every skinned control does (SkinPainted) and reports raw
// mouse input: pressed() and released() report every press and release with the
// position in the control's pixels, moved() every pointer move (the control tracks the
// mouse). Controls that take clicks are SkinButtons.

#include "skin/SkinPainted.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class SkinnedWidget : public SkinPainted<QWidget> {
    Q_OBJECT
public:
    explicit SkinnedWidget(QWidget* parent = nullptr, const QString& name = QString());

signals:
    void pressed(Qt::MouseButton button, QPoint pos);
    void released(Qt::MouseButton button, QPoint pos);
    void moved(Qt::MouseButtons buttons, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
