/*
 * Runs fit_picture over a table of boxes and pictures and compares offset and size field by field,
 * naming the failing case.
 */
#include "skin/controls/picture/PictureFit.h"

#include <gtest/gtest.h>

using tess::skin::fit_picture;
using tess::skin::PictureFit;

TEST(PictureFit, ShrinksByOneFactorAndAligns) {
    struct Case {
        const char* what;
        SIZE box, picture;
        int h, v;
        PictureFit want;
    };
    // The rounding cases fix the truncation: centring 20 in 51 gives 31 / 2 = 15, and the tall
    // picture's width of 12.5 becomes 12, which right alignment puts at 50 - 12 = 38. For 80 x 120
    // in 40 x 30 the factors are 0.5 and 0.25, and 0.25 gives 20 x 30.
    const Case cases[] = {
        {"too wide: half size, centred vertically at 12",
         {50, 50},
         {100, 50},
         1,
         1,
         {{0, 12}, {50, 25}}},
        {"small, right and bottom: unscaled in the corner",
         {50, 50},
         {20, 20},
         2,
         2,
         {{30, 30}, {20, 20}}},
        {"small, left and top", {50, 50}, {20, 20}, 0, 0, {{0, 0}, {20, 20}}},
        {"small, centred: truncating", {51, 51}, {20, 20}, 1, 1, {{15, 15}, {20, 20}}},
        {"too tall: the height decides", {50, 50}, {25, 100}, 2, 1, {{38, 0}, {12, 50}}},
        {"too big both ways: the smaller factor", {40, 30}, {80, 120}, 0, 0, {{0, 0}, {20, 30}}},
        {"exactly the box", {50, 50}, {50, 50}, 1, 1, {{0, 0}, {50, 50}}},
        {"an empty picture", {50, 50}, {0, 20}, 1, 1, {{0, 0}, {0, 0}}},
        {"an empty box", {0, 50}, {20, 20}, 1, 1, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        PictureFit got = fit_picture(c.box, c.picture, c.h, c.v);
        EXPECT_EQ(got.offset.x, c.want.offset.x) << c.what;
        EXPECT_EQ(got.offset.y, c.want.offset.y) << c.what;
        EXPECT_EQ(got.size.cx, c.want.size.cx) << c.what;
        EXPECT_EQ(got.size.cy, c.want.size.cy) << c.what;
    }
}
