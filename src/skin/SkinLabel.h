#pragma once
// A text label of the skinned windows that only shows text: transparent over the
// skin's background, in the skin's text colour. It takes no input; a press on it goes
// to the control beneath. Texts one clicks or presses are SkinButtons.

#include <QLabel>

class SkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr, const QString& name = QString());

    // The text colour (colors.ini).
    void setTextColor(const QColor& color);
    QColor textColor() const;

    QString tag;   // small state: the full title while the title scrolls
};
