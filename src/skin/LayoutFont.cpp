/*
 * Builds fonts of one family, sized in points or in pixels; the style hint steers Qt to a
 * sans-serif substitute if the family is missing.
 */
#include "skin/LayoutFont.h"

namespace {
QFont LiberationSans() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    return font;
}
}  // namespace

QFont LayoutFont(qreal pointSize, bool bold) {
    QFont font = LiberationSans();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont LayoutFontInPixels(int pixelSize) {
    QFont font = LiberationSans();
    font.setPixelSize(pixelSize);
    return font;
}
