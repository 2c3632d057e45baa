#pragma once
// The height grip in the playlist window's bottom-right corner (Label3): transparent,
// 12 x 12 pixels. While the left button is held, every pointer move reports the
// pointer's vertical position within the grip (negative above its top edge).

#include <QWidget>

class Form2Grip : public QWidget {
    Q_OBJECT
public:
    explicit Form2Grip(QWidget* parent = nullptr);

signals:
    void dragged(int dy);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
