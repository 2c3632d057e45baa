/*
 * Rounds twips with lround, which takes halves away from zero: 22 twips give 1 pixel, 23 give 2.
 */
#include "common/Twips.h"

#include <cmath>

int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

std::optional<int> ParseTwips(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9) return std::nullopt;
    return static_cast<int>(std::lround(value));
}

QRect TwipsRect(int left, int top, int width, int height) {
    const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    return QRect(px(left), px(top), px(width), px(height));
}
