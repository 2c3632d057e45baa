/*
 * Sets up a label whose text colour lives in its palette, where textColor() reads it back.
 */
#include "skin/SkinLabel.h"

#include <QPalette>

SkinLabel::SkinLabel(QWidget* parent, const QString& name) : QLabel(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setAutoFillBackground(false);
    // Angle brackets in a text show as typed instead of being read as markup.
    setTextFormat(Qt::PlainText);
    setTextColor(Qt::black);
}

void SkinLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor SkinLabel::textColor() const { return palette().color(QPalette::WindowText); }
