// The arithmetic of the title scroll, the volume wedge and the position bar.
#include "core/PositionBar.h"
#include "core/Rounding.h"
#include "core/TitleScroll.h"
#include "core/VolumeLevels.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(TitleScroll, WritesInSlidesAndShrinks) {
    const QString s = "ABCDEFGHIJKLMNOPQRSTUVWXY";   // 25 characters
    TitleScroll scroll;
    QStringList shown;
    for (int i = 0; i < 52; ++i) shown << scroll.tick(s);
    EXPECT_EQ(shown[0], "A");
    EXPECT_EQ(shown[19], "ABCDEFGHIJKLMNOPQRST");   // 20 characters written in
    EXPECT_EQ(shown[20], "BCDEFGHIJKLMNOPQRSTU");   // then the window slides
    EXPECT_EQ(shown[24], "FGHIJKLMNOPQRSTUVWXY");   // and reaches the end
    EXPECT_EQ(shown[25], "GHIJKLMNOPQRSTUVWXY");    // then shrinks one a tick
    EXPECT_EQ(shown[43], "Y");
    EXPECT_EQ(shown[44], "");
    EXPECT_EQ(shown[45], "A");                      // and the next round begins
    EXPECT_EQ(scroll.ScrollWidth, 20);
}

TEST(TitleScroll, ShortTitleEndsItsRoundToo) {
    // A title shorter than the window shows whole until the shrinking window is
    // narrower than the title.
    TitleScroll scroll;
    QStringList shown;
    for (int i = 0; i < 24; ++i) shown << scroll.tick("ABC");
    EXPECT_EQ(shown[0], "A");
    EXPECT_EQ(shown[1], "AB");
    for (int i = 2; i <= 19; ++i) EXPECT_EQ(shown[i], "ABC") << i;
    EXPECT_EQ(shown[20], "BC");
    EXPECT_EQ(shown[21], "C");
    EXPECT_EQ(shown[22], "");
    EXPECT_EQ(shown[23], "A");
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(3.5), 4);
    EXPECT_EQ(RoundToInt32(-2.5), -2);
    EXPECT_EQ(RoundToInt32(32767.5), 32768);
    EXPECT_EQ(RoundToInt16(1e9), 32767);
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

TEST(VolumeLevels, BarClicksGiveTheDesignedLevelsAndLights) {
    const struct {
        int bar;
        uint32_t level;
        int lit;
    } cases[] = {{19, 3277, 1}, {10, 32768, 10}, {1, 62258, 19}, {0, 65535, 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelForBarClick(c.bar), c.level) << c.bar;
        EXPECT_EQ(LitBarCount(c.level), c.lit) << c.bar;
        // Exactly the clicked bar and every bar left of it are lit (bar 0 stays dark).
        for (int i = 0; i < kVolumeBarCount; ++i)
            EXPECT_EQ(BarIsLit(i, c.lit), i >= std::max(c.bar, 1)) << c.bar << " " << i;
    }
    EXPECT_EQ(LitBarCount(0), 1);   // the leftmost bar always lights
}

TEST(VolumeLevels, AVolumeKeyMovesOneBarFromTheNearest) {
    const struct {
        uint32_t level;
        int nearest, up, down;
    } cases[] = {
        {65535, 0, 0, 1},    // the top stays the top
        {62258, 1, 0, 2},
        {32768, 10, 9, 11},
        {50000, 5, 4, 6},    // a level set elsewhere (the desktop's mixer): its nearest bar
        {3277, 19, 18, 19},  // the lowest bar stays the lowest
        {1, 19, 18, 19},     // muted
        {0, 19, 18, 19},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.nearest, NearestBar(c.level)) << c.level;
        EXPECT_EQ(c.up, BarForVolumeStep(c.level, +1)) << c.level;
        EXPECT_EQ(c.down, BarForVolumeStep(c.level, -1)) << c.level;
    }
    // Up a bar from any bar's own level lights one bar more, down one fewer, within the
    // lights the wedge can show.
    for (int bar = 1; bar < kVolumeBarCount - 1; ++bar) {
        const uint32_t level = LevelForBarClick(bar);
        EXPECT_EQ(LitBarCount(LevelForBarClick(BarForVolumeStep(level, +1))), std::min(LitBarCount(level) + 1, 19)) << bar;
        EXPECT_EQ(LitBarCount(LevelForBarClick(BarForVolumeStep(level, -1))), LitBarCount(level) - 1) << bar;
    }
}

TEST(VolumeLevels, BothChannelsCarryTheLevel) {
    EXPECT_EQ(WaveOutValueForLevel("1"), 0x00010001u);
    EXPECT_EQ(WaveOutValueForLevel("65535"), 0xFFFFFFFFu);
    EXPECT_EQ(WaveOutValueForLevel("12345"), (12345u << 16) | 12345u);
    EXPECT_EQ(WaveOutValueForLevel(""), 0u);
    EXPECT_EQ(WaveOutValueForLevel("junk"), 0u);
    EXPECT_EQ(LeftChannel(0x1234ABCDu), 0xABCDu);
}

TEST(PositionBar, LayoutAndSeeks) {
    EXPECT_EQ(PositionBarWidth(16), 266);
    EXPECT_EQ(PositionBarRange(266, 31), 235);
    const double msPerPixel = 60000.0 / 235;
    const struct {
        int x;
        int left;
    } clicks[] = {{100, 69}, {31, 0}, {10, 0}, {0, 0}, {266, 235}, {400, 235}};
    for (const auto& c : clicks) EXPECT_EQ(ThumbLeftForClick(c.x, 31, 235), c.left) << c.x;
    EXPECT_EQ(SeekMsForPixel(msPerPixel, 0), 0);
    EXPECT_EQ(SeekMsForPixel(msPerPixel, 235), 60000);
    EXPECT_EQ(ThumbLeftForPosition(30000, msPerPixel), 118);
    EXPECT_EQ(ThumbLeftForPosition(-1, msPerPixel), 0);
    EXPECT_EQ(ThumbLeftForPosition(1000, 0.0), 0);   // no length: the thumb stays at the start
}

}  // namespace
