#pragma once
// The skinned button: every control of the skinned windows that takes a click or a
// press. QAbstractButton holds the one click rule of the program (a click counts only
// when the left button's press and release both land on the button; pressed() fires
// on the press, clicked() on such a release), keyboard focus by Tab with Space to
// press, and the accessible role of a button. It paints as every skinned control does
// (SkinPainted): a canvas of skin faces, a stretched picture, or nothing over what
// lies behind it (transparent), and then its text, if any, in its text colour.
//
// Used as: the hover overlay and the two toggles of the main window, the volume icon
// and bars, the options, title and time texts of the main window, and the group and
// sub-buttons of the playlist window (setFace: one picture unscaled at the top-left).
// A click does not take the keyboard focus, so the playlist keeps its keys.

#include "skin/SkinPainted.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

class SkinButton : public SkinPainted<QAbstractButton> {
    Q_OBJECT
public:
    explicit SkinButton(QWidget* parent = nullptr, const QString& name = QString());

    // The whole picture as the face, unscaled at the top-left corner, cut again when
    // the button is resized; a null picture shows the fill colour.
    void setFace(const QPixmap& face);
    QPixmap face() const { return face_; }

    // The text drawn over the face (the button's text()), its alignment and colour.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }
    void setTextColor(const QColor& color);
    QColor textColor() const;

    // The size of the text (a text button), else the face's size.
    QSize sizeHint() const override;

    // The control's text tag (small state, such as the overlay's button code).
    QString tag;

signals:
    // The pointer entered the button (the playlist window lights a sub-button).
    void entered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPixmap face_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};
