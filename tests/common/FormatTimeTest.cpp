// FormatTime: rounding to whole seconds (halves to even), minutes past 59, the sign of
// negative times and the ends of the 64-bit range.

#include "common/FormatTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormatTimeTest, MillisecondsToMinutesAndSeconds) {
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {999, "00:01"},
        {59499, "00:59"},
        {59500, "01:00"},
        {1500, "00:02"},   // halves to even
        {2500, "00:02"},
        {3500, "00:04"},
        {2501, "00:03"},
        {3599999, "60:00"},
        {6000000, "100:00"},
        {2147483647, "35791:24"},
        // A position the device could not give (-1) shows as the start.
        {-1, "00:00"},
        {-499, "00:00"},
        // Negative times carry one sign in front of the whole text.
        {-1500, "-00:02"},
        {-5000, "-00:05"},
        {-65000, "-01:05"},
        {-6000000, "-100:00"},
        {std::numeric_limits<qint64>::max(), "153722867280912:56"},
        {std::numeric_limits<qint64>::min(), "-153722867280912:56"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(FormatTime(c.ms), QString::fromLatin1(c.text));
    }
}

}  // namespace
