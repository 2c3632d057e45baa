/*
 * Rounds for both widths through one template, so ties and limits behave alike.
 */
#include "core/Rounding.h"

#include <cmath>
#include <limits>

namespace {
template <typename T>
T roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // For 2.5 the remainder is 0.5, giving 2; for 3.5 it is -0.5, giving 4.
    const double r = value - std::remainder(value, 1.0);   // nearest, ties to even
    // Limits are tested before the cast, which is undefined for values outside T.
    if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}
}  // namespace

int32_t RoundToInt32(double value) { return roundHalfEven<int32_t>(value); }
int16_t RoundToInt16(double value) { return roundHalfEven<int16_t>(value); }
