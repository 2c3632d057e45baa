// ScreenPlace: native places read back in logical pixels on scaled screens, the places
// kept or brought back onto the screens there are, and the first place beside the main
// window.

#include "common/ScreenPlace.h"

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1024, 768);
// Starts at x 1024, where kScreen ends, but is only 600 high against 768, so the strip below it
// belongs to no screen.
const QRect kRightScreen(1024, 0, 800, 600);

// Only the offset from the screen's corner is divided by the scale; the corner itself is kept. On
// the second screen, 1124 is 100 past the corner at 1024, which halves to 50 and gives 1074.
// Dividing the whole coordinate would give 562, on the wrong screen.
TEST(ScreenPlaceTest, NativePlacesAreReadInLogicalPixels) {
    const struct {
        const char* what;
        std::vector<ScreenArea> screens;
        QPoint native;
        QPoint logical;
    } cases[] = {
        {"unscaled", {{kScreen, 1.0}}, {240, 130}, {240, 130}},
        {"scale 2", {{QRect(0, 0, 512, 384), 2.0}}, {32, 32}, {16, 16}},
        {"scale 1.5", {{QRect(0, 0, 683, 512), 1.5}}, {24, 36}, {16, 24}},
        {"second screen at scale 2, from its own corner",
         {{QRect(0, 0, 1024, 768), 1.0}, {QRect(1024, 0, 400, 300), 2.0}},
         {1024 + 100, 50},
         {1024 + 50, 25}},
        {"off every screen: the first screen's scale", {{QRect(0, 0, 512, 384), 2.0}}, {-200, -100}, {-100, -50}},
        {"no screens", {}, {70, 80}, {70, 80}},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeToLogical(c.native, c.screens), c.logical) << c.what;
}

// What counts is how much of the caption can still be grabbed: 10 rows or 124 pixels of width are
// enough, 5 rows or 20 pixels are not. A window that is moved goes only as far as it must on each
// axis, so (-280, 100) becomes (0, 100) and keeps its y.
TEST(ScreenPlaceTest, AReachablePlaceIsKeptAndAnotherComesWhollyOntoAScreen) {
    const std::vector<QRect> one{kScreen};
    const std::vector<QRect> two{kScreen, kRightScreen};
    const struct {
        const char* what;
        QRect window;
        std::vector<QRect> screens;
        QPoint place;
    } cases[] = {
        {"wholly on the screen", {16, 16, 300, 150}, one, {16, 16}},
        {"partly off the right edge, caption still there", {900, 100, 300, 150}, one, {900, 100}},
        {"caption at the bottom edge, 10 rows showing", {200, 758, 300, 150}, one, {200, 758}},
        {"only 5 caption rows showing", {200, 763, 300, 150}, one, {200, 768 - 150}},
        {"only 20 pixels of caption at the left", {-280, 100, 300, 150}, one, {0, 100}},
        {"twice the place, far off to the right and below", {12000 / 15 * 2, 12000 / 15 * 2, 300, 150}, one,
         {1024 - 300, 768 - 150}},
        {"above and left of the screen", {-4000, -3000, 300, 150}, one, {0, 0}},
        {"caption above the screen, body showing", {100, -100, 300, 150}, one, {100, 0}},
        {"on a screen that is gone", {1200, 100, 300, 150}, one, {1024 - 300, 100}},
        {"on the second screen", {1200, 100, 300, 150}, two, {1200, 100}},
        {"below the second screen, nearer it", {1300, 700, 300, 150}, two, {1300, 600 - 150}},
        {"larger than the screen: its top-left corner on it", {-50, 5000, 2000, 1000}, one, {0, 0}},
        {"no screens: stays", {5000, 5000, 300, 150}, {}, {5000, 5000}},
    };
    for (const auto& c : cases) {
        const QPoint place = PlaceOnScreens(c.window, c.screens);
        EXPECT_EQ(place, c.place) << c.what;
        // Whatever was moved is now wholly on a screen (when it fits on one).
        if (place != c.window.topLeft() && !c.screens.empty() && c.window.width() <= 800) {
            // The width test above skips the 2000-pixel window, which fits on no screen, and the
            // empty test guards the access to the first element. First and last cover every screen
            // only while a row lists at most two.
            EXPECT_TRUE(c.screens[0].contains(QRect(place, c.window.size())) ||
                        c.screens.back().contains(QRect(place, c.window.size())))
                << c.what;
        }
    }
}

// The order of choice is right, below, then left. With the main window at x 700, the right side
// would need 700 + 300 + 336 = 1336 of 1024 pixels, so the window goes below the lowest one, at y
// 166 + 150 = 316, with x pulled back from 700 to 688. In the left case y drops from 500 to 497,
// because 500 + 271 passes the bottom at 768.
TEST(ScreenPlaceTest, TheFirstVideoWindowOpensBesideTheMainWindow) {
    const QRect main(16, 16, 300, 150);
    const QRect list(16, 166, 300, 150);
    const std::vector<QRect> two{kScreen, kRightScreen};
    // The size 336 x 271 is the video window for a 320 x 240 picture: 8 pixels of margin on each
    // side and a 15-pixel caption. Rows with no list shown pass the main window as the lowest one
    // too.
    const struct {
        const char* what;
        QRect main;
        QRect lowest;
        QSize size;
        std::vector<QRect> screens;
        QPoint place;
    } cases[] = {
        {"to the right", main, list, {336, 271}, {kScreen}, {316, 16}},
        {"no room to the right: below the docked list", {700, 16, 300, 150}, {700, 166, 300, 150}, {336, 271},
         {kScreen}, {1024 - 336, 316}},
        {"no list shown: below the main window", {700, 16, 300, 150}, {700, 16, 300, 150}, {336, 271},
         {kScreen}, {1024 - 336, 166}},
        {"below runs off the screen's right edge: moved left onto it", {800, 16, 224, 150},
         {800, 166, 224, 150}, {336, 271}, {kScreen}, {1024 - 336, 316}},
        {"no room right or below: to the left", {700, 500, 300, 150},
         {700, 650, 300, 100}, {336, 271}, {kScreen}, {700 - 336, 768 - 271}},
        {"main window low on the screen: to the right, raised onto it", {16, 600, 300, 150},
         {16, 600, 300, 150}, {336, 271}, {kScreen}, {316, 768 - 271}},
        {"on the main window's screen, not the next one", {700, 16, 300, 150}, {700, 166, 300, 150},
         {336, 271}, two, {1024 - 336, 316}},
        {"main window on the second screen", {1100, 16, 300, 150}, {1100, 166, 300, 150}, {336, 271}, two,
         {1400, 16}},
    };
    for (const auto& c : cases) {
        const QPoint place = PlaceBesideMainWindow(c.main, c.lowest, c.size, c.screens);
        EXPECT_EQ(place, c.place) << c.what;
        // Touching edges do not intersect: a main window at x 16, 300 wide, has its last column at
        // 315, and the video window starts at 316. Only the main window is checked here, not the
        // list.
        EXPECT_FALSE(QRect(place, c.size).intersects(c.main)) << c.what << ": covers the main window";
    }
}

}  // namespace
