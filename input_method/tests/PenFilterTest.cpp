/*
 * Feeds pen points through the filter and checks the smoothed output against hand-worked weights,
 * then checks that a repeated point converges and that a reset drops the earlier history.
 */
#include "input_method/PenFilter.h"

#include <gtest/gtest.h>

using tess::input_method::PenFilter;

TEST(PenFilter, WeighsOldPreviousAndNewAsATenthFourTenthsAndAHalf) {
    PenFilter filter;
    filter.reset({100, 50});
    // (0.2 * 100 + 0.8 * 100 + 120) / 2 + 0.5 = 110.5 -> 110
    POINT a = filter.filter({120, 50});
    EXPECT_EQ(a.x, 110);
    EXPECT_EQ(a.y, 50);
    // (0.2 * 100 + 0.8 * 110 + 121) / 2 + 0.5 = 115
    POINT b = filter.filter({121, 51});
    EXPECT_EQ(b.x, 115);
    EXPECT_EQ(b.y, 51);  // (10 + 40 + 51) / 2 + 0.5 = 51
    // The history holds filtered outputs, newest first, while lastRaw() keeps the unfiltered
    // input.
    EXPECT_EQ(filter.previous().x, 115);
    EXPECT_EQ(filter.beforePrevious().x, 110);
    EXPECT_EQ(filter.lastRaw().x, 121);
}

TEST(PenFilter, SettlesOnAStillPenAndResetsOnPenDown) {
    PenFilter filter;
    filter.reset({0, 0});
    POINT p{};
    // From 0 the first outputs are 20 and 28, so several rounds pass before x reaches 40.
    for (int i = 0; i < 20; ++i) {
        p = filter.filter({40, 40});
    }
    EXPECT_EQ(p.x, 40);
    filter.reset({7, 9});
    EXPECT_EQ(filter.filter({7, 9}).x, 7);
}
