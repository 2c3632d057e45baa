/*
 * Builds a font from a possibly fractional point size, hinting sans-serif for substitutes.
 */
#include "core/Form1Layout.h"

namespace form1 {
QFont ArialFont(qreal pointSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}
}  // namespace form1
