#pragma once
// The playlist window's caption bar (CaptionPic): its own grey, with the active or the
// inactive half of the skin's titlebar picture drawn unscaled at its top-left corner.
// A left press reports its x in pixels.

#include <QPixmap>
#include <QWidget>

class Form2Caption : public QWidget {
    Q_OBJECT
public:
    explicit Form2Caption(QWidget* parent = nullptr);

    void setTitlebar(const QPixmap& titlebar);
    QPixmap titlebar() const;
    void setActive(bool active);
    bool active() const;

signals:
    void leftPressed(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap titlebar_;
    bool active_ = false;
};
