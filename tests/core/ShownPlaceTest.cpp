// The shown place held until the window manager has said where the window stands:
// notice sequences as a reparenting manager and Qt produce them, fast and slow.
#include "core/ShownPlace.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

const QPoint kShown(-4000, -3000);   // a stored place off the screen
const QPoint kKept(-270, -135);      // where the manager keeps such a window
const QPoint kInner(0, 0);           // the frame's inner offset, misread as the place

struct Step {
    ConfigureNotice notice;
    quint64 newest;                 // the newest notice Qt has taken by now
    QPoint widget;                  // the place Qt reports by now
    std::optional<QPoint> move;     // what the hold asks the window to do
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    bool settled;                   // after the last step
};

TEST(ShownPlaceHold, TakesTheManagersWordOnThePlace) {
    const Case cases[] = {
        {"framed at the shown place", {{{1, false, kShown}, 1, kShown, std::nullopt}}, true},
        {"inner offset misread: asked again, the manager moves the window there",
         {{{1, false, kInner}, 1, kInner, kShown}, {{2, true, kShown}, 2, kShown, std::nullopt}},
         true},
        {"placed elsewhere: asked again, the refusal repeats the place Qt dropped",
         {{{1, true, kKept}, 1, kKept, kShown}, {{2, true, kKept}, 2, kShown, kKept}}, true},
        {"placed elsewhere, then a move of the manager's taken by Qt",
         {{{1, true, kKept}, 1, kKept, kShown}, {{2, true, {10, 20}}, 2, {10, 20}, std::nullopt}},
         true},
        {"a notice of the server's after the question: Qt asked the server",
         {{{1, true, kKept}, 1, kKept, kShown}, {{2, false, kInner}, 2, kKept, std::nullopt}},
         true},
        {"a slow program finds the notices waiting: only the newest counts",
         {{{1, false, kInner}, 2, kKept, std::nullopt},
          {{2, true, kKept}, 2, kKept, kShown},
          {{3, true, kKept}, 4, kShown, std::nullopt},
          {{4, true, kKept}, 4, kShown, kKept}},
         true},
        {"the question still unanswered", {{{1, true, kKept}, 1, kKept, kShown}}, false},
        {"no notice yet", {}, false},
        {"settled: later notices are Qt's alone",
         {{{1, false, kShown}, 1, kShown, std::nullopt}, {{2, true, kKept}, 2, kShown, std::nullopt}},
         true},
    };
    for (const Case& c : cases) {
        ShownPlaceHold hold;
        hold.shown(kShown);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            EXPECT_EQ(hold.noticed(s.notice, s.newest, s.widget), s.move) << c.name << ", step " << i + 1;
        }
        EXPECT_EQ(hold.settled(), c.settled) << c.name;
    }
}

TEST(ShownPlaceHold, EveryShowHoldsAgain) {
    ShownPlaceHold hold;
    EXPECT_TRUE(hold.settled());   // never shown: the reported place is the window's
    EXPECT_EQ(hold.noticed({1, true, kKept}, 1, kShown), std::nullopt);
    hold.shown(kShown);
    EXPECT_EQ(hold.noticed({2, true, kShown}, 2, kShown), std::nullopt);
    EXPECT_TRUE(hold.settled());
    hold.shown(kKept);   // hidden and shown again
    EXPECT_FALSE(hold.settled());
    EXPECT_EQ(hold.noticed({3, true, kInner}, 3, kInner), kKept);
    EXPECT_EQ(hold.noticed({4, true, kInner}, 4, kKept), kInner);
    EXPECT_TRUE(hold.settled());
}

}  // namespace
