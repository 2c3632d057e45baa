// The fixed geometry of the skinned main window: button places from the strip's size
// (whole and fractional widths), the regions each control shows, the caption halves and
// the caption bar's hot zones.

#include "skin/SkinRegions.h"

#include <gtest/gtest.h>

namespace {

// EXPECT_DOUBLE_EQ allows a few units in the last place, which absorbs the rounding of divisions
// such as 100/6. A mismatch is reported at the lines in here, so callers in a loop set a
// SCOPED_TRACE to show which index failed.
void ExpectRect(const QRectF& r, qreal x, qreal y, qreal w, qreal h)
{
    EXPECT_DOUBLE_EQ(r.x(), x);
    EXPECT_DOUBLE_EQ(r.y(), y);
    EXPECT_DOUBLE_EQ(r.width(), w);
    EXPECT_DOUBLE_EQ(r.height(), h);
}

// The strip holds six columns and two rows, so a button is 180/6 = 30 wide and 50/2 = 25 high. The
// group starts at (16, 116) in the window.
TEST(TransportButtons, StripOf180x50GivesSix30x25ButtonsEdgeToEdge)
{
    const QSizeF strip(180, 50);
    const qreal lefts[] = {16, 46, 76, 106, 136, 166};
    for (int i = 0; i < kTransportButtonCount; ++i) {
        SCOPED_TRACE(i);
        ExpectRect(TransportButtonRect(strip, i), lefts[i], 116, 30, 25);
        // The face comes from the strip's upper row and the hover picture from the row below, both
        // in the same column as the button.
        ExpectRect(ButtonFaceRegion(strip, i), 30.0 * i, 0, 30, 25);
        ExpectRect(ButtonHoverRegion(strip, i), 30.0 * i, 25, 30, 25);
    }
}

TEST(TransportButtons, StripOf100PixelsGivesRealValuedWidthsAndLefts)
{
    const QSizeF strip(100, 40);
    const qreal w = 100.0 / 6;
    EXPECT_DOUBLE_EQ(TransportButtonWidth(strip), w);
    for (int i = 0; i < kTransportButtonCount; ++i) {
        SCOPED_TRACE(i);
        const QRectF r = TransportButtonRect(strip, i);
        // 16.6667 is itself rounded, hence the wide tolerance: at button 5 it is already about
        // 0.00017 away from the exact left edge.
        EXPECT_NEAR(r.left(), 16 + i * 16.6667, 1e-3);
        EXPECT_DOUBLE_EQ(r.width(), w);
        EXPECT_DOUBLE_EQ(r.height(), 20);
        EXPECT_NEAR(ButtonFaceRegion(strip, i).left(), i * w, 1e-9);
        if (i > 0) {
            // Neighbours must meet even before snapping. The right edge is a sum of left and
            // width, so it may differ from the next left in the last digits.
            EXPECT_NEAR(TransportButtonRect(strip, i - 1).right(), r.left(), 1e-9);
        }
    }
    EXPECT_NEAR(TransportButtonRect(strip, 5).right(), 116, 1e-9);
}

// The real edges are 16, 32.67, 49.33, 66, 82.67, 99.33 and 116. Snapped widths must therefore
// vary between 16 and 17, and their sum must still be exactly 100.
TEST(TransportButtons, SnappedFractionalButtonsShareEdgesWithoutGapOrOverlap)
{
    const QSizeF strip(100, 40);
    int expectedLeft = 16;
    for (int i = 0; i < kTransportButtonCount; ++i) {
        SCOPED_TRACE(i);
        const QRect r = SnapToPixels(TransportButtonRect(strip, i));
        EXPECT_EQ(r.left(), expectedLeft);
        EXPECT_TRUE(r.width() == 16 || r.width() == 17);
        EXPECT_EQ(r.top(), 116);
        EXPECT_EQ(r.height(), 20);
        // QRect::right() is left + width - 1, so the edge shared with the next button is computed
        // from the width instead.
        expectedLeft = r.left() + r.width();
    }
    EXPECT_EQ(expectedLeft, 116);
}

// The left and top edges belong to a button, the right and bottom edges do not: x 45.99 is button
// 0 and 46 is button 1, while y 141 (116 + 25) is already outside. A point on no button gives -1.
// In the fractional strip the first boundary lies at 32.667, so 32.66 still hits button 0.
TEST(TransportButtons, PointsBelongToHalfOpenButtonIntervals)
{
    const QSizeF whole(180, 50), fractional(100, 40);
    struct Case {
        QSizeF strip;
        QPointF p;
        int button;
    } cases[] = {
        {whole, {16, 116}, 0},      {whole, {45.99, 140.9}, 0}, {whole, {46, 120}, 1},
        {whole, {195.99, 120}, 5},  {whole, {196, 120}, -1},    {whole, {15.99, 120}, -1},
        {whole, {20, 115.99}, -1},  {whole, {20, 141}, -1},     {fractional, {32.66, 120}, 0},
        {fractional, {16 + 100.0 / 6, 120}, 1},                 {fractional, {115.99, 120}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(TransportButtonAt(c.strip, c.p), c.button);
    }
}

TEST(TransportButtons, IndexOutsideTheGroupGivesEmptyRectangles)
{
    const QSizeF strip(180, 50);
    // Valid indexes run from 0 to 5, so these are the nearest invalid ones on each side.
    for (int i : {-1, 6}) {
        EXPECT_TRUE(TransportButtonRect(strip, i).isNull());
        EXPECT_TRUE(ButtonFaceRegion(strip, i).isNull());
        EXPECT_TRUE(ButtonHoverRegion(strip, i).isNull());
        EXPECT_TRUE(HoverOverlayRect(strip, i).isNull());
    }
}

// The overlay is two pixels lower in height than the button, 25 - 2 = 23. Source and target have
// equal sizes, so the picture is drawn unscaled; the source is cut from column 2 * 30 = 60 of the
// second row.
TEST(HoverOverlay, Button2OfA180x50StripShowsTheSecondRowIn30x23)
{
    const QSizeF strip(180, 50);
    ExpectRect(ButtonHoverRegion(strip, 2), 60, 25, 30, 25);
    ExpectRect(HoverOverlayRect(strip, 2), 76, 116, 30, 23);
    ExpectRect(HoverOverlaySource(strip, 2), 60, 25, 30, 23);
}

TEST(HoverOverlay, FractionalStripKeepsTheButtonsRealPlace)
{
    const QSizeF strip(100, 40);
    const QRectF overlay = HoverOverlayRect(strip, 4);
    // The overlay keeps the unsnapped left edge, about 82.67, and its height is 40/2 - 2 = 18.
    EXPECT_NEAR(overlay.left(), 16 + 4 * 100.0 / 6, 1e-9);
    EXPECT_DOUBLE_EQ(overlay.height(), 18);
    ExpectRect(HoverOverlaySource(strip, 4), 4 * 100.0 / 6, 20, 100.0 / 6, 18);
}

// Each face is half the picture high. The checked one starts at half minus 1, so with 28 rows it
// covers 13 to 26 and the last row is not shown.
TEST(Toggles, CheckedFaceStartsOneRowAboveTheMiddle)
{
    ExpectRect(ToggleRegion(QSizeF(24, 28), false), 0, 0, 24, 14);
    ExpectRect(ToggleRegion(QSizeF(24, 28), true), 0, 13, 24, 14);
    EXPECT_EQ(ToggleSize(QSizeF(24, 28)), QSizeF(24, 14));
    // Odd heights give real-valued halves.
    ExpectRect(ToggleRegion(QSizeF(20, 25), true), 0, 11.5, 20, 12.5);
}

TEST(Captions, TitlebarOf300x30GivesActiveRows0To14AndInactiveRows14To28)
{
    ExpectRect(CaptionRegion(QSizeF(300, 30), true), 0, 0, 300, 15);
    // Half of 30 is 15, yet the inactive caption starts at 14: row 14 belongs to both captions and
    // row 29 to neither.
    ExpectRect(CaptionRegion(QSizeF(300, 30), false), 0, 14, 300, 15);
}

TEST(Captions, VideoCaptionIsAlignedWithTheBarsRightEdge)
{
    // A strip narrower than the bar is shown whole and moved right by 336 - 300 = 36.
    const VideoCaptionPaint narrower = VideoCaptionRegion(QSizeF(300, 30), 336);
    ExpectRect(narrower.source, 0, 0, 300, 15);
    EXPECT_DOUBLE_EQ(narrower.targetX, 36);
    // A wider strip loses its left part instead: 400 - 336 = 64 columns are skipped and drawing
    // starts at 0.
    const VideoCaptionPaint wider = VideoCaptionRegion(QSizeF(400, 30), 336);
    ExpectRect(wider.source, 64, 0, 336, 15);
    EXPECT_DOUBLE_EQ(wider.targetX, 0);
    const VideoCaptionPaint same = VideoCaptionRegion(QSizeF(336, 30), 336);
    ExpectRect(same.source, 0, 0, 336, 15);
    EXPECT_DOUBLE_EQ(same.targetX, 0);
}

// The cases sit on both sides of each boundary: Minimise covers 260 to 272, RollUp 273 to 285,
// Nothing 286 to 288. The outer zones have no far limit, so -3 still moves the window and 5000
// still closes it.
TEST(Captions, HotZonesOfTheMainCaptionBar)
{
    const std::pair<int, CaptionZone> cases[] = {
        {-3, CaptionZone::Move},      {0, CaptionZone::Move},       {259, CaptionZone::Move},
        {260, CaptionZone::Minimise}, {272, CaptionZone::Minimise}, {273, CaptionZone::RollUp},
        {285, CaptionZone::RollUp},   {286, CaptionZone::Nothing},  {288, CaptionZone::Nothing},
        {289, CaptionZone::Close},    {299, CaptionZone::Close},    {5000, CaptionZone::Close},
    };
    for (const auto& [x, zone] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(CaptionZoneAt(x), zone);
    }
}

}  // namespace
