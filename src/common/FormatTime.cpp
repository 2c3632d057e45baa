#include "common/FormatTime.h"

#include <cstdint>

namespace {
QString twoDigits(uint64_t n) { return QString::number(n).rightJustified(2, u'0'); }
}  // namespace

QString FormatTime(qint64 ms) {
    // Whole seconds, rounded to the nearest, halves to the even neighbour (1500 ms gives
    // 2 s, 2500 ms gives 2 s). Counted on the magnitude in integers, so every 64-bit
    // value is exact; rounding halves to even is the same for either sign.
    const bool negative = ms < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(ms) : uint64_t(ms);
    uint64_t s = magnitude / 1000;
    const uint64_t rest = magnitude % 1000;
    if (rest > 500 || (rest == 500 && s % 2 == 1)) ++s;
    // A negative time carries one minus sign in front of the whole text ("-01:05"),
    // never one on each part; a time that rounds to 0 s has no sign.
    const QString text = twoDigits(s / 60) + u':' + twoDigits(s % 60);
    return negative && s != 0 ? u'-' + text : text;
}
