#pragma once
// The video window's caption bar (Picture1): red until a titlebar picture is given,
// then the active half of that picture aligned with the bar's right edge. The video
// window has no inactive look.

#include <QPixmap>
#include <QWidget>

class Form6Caption : public QWidget {
    Q_OBJECT
public:
    explicit Form6Caption(QWidget* parent = nullptr);

    void setTitlebar(const QPixmap& titlebar);
    QPixmap titlebar() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap titlebar_;
};
