#pragma once
// A text label of the skinned windows: transparent over the skin's background, with
// the press, release and click signals of the skinned controls (a click counts only
// when the left button's press and release both land on the label).

#include <QLabel>
#include <QPoint>

class SkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr, const QString& name = QString());

    // The text colour (colors.ini).
    void setTextColor(const QColor& color);
    QColor textColor() const;

    QString tag;   // small state: the full title while the title scrolls

signals:
    void pressed(Qt::MouseButton button, QPoint pos);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool leftPressed_ = false;
};
