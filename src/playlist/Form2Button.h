#pragma once
// A picture button of the playlist window (Picture1, Picture2, Buttons2(i)): it shows
// its face picture unscaled, takes the picture's size when told, and holds a centred
// caption label. A press anywhere on it (its label included) is reported; so is the
// pointer entering it.

#include <QPixmap>
#include <QWidget>

class Form2Button : public QWidget {
    Q_OBJECT
public:
    explicit Form2Button(QWidget* parent = nullptr);

    // The face; a null picture leaves the plain button look.
    void setFace(const QPixmap& face);
    QPixmap face() const;

signals:
    void pressed();
    void entered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QPixmap face_;
};
