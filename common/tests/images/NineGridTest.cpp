#include "common/images/NineGrid.h"

#include <gtest/gtest.h>

#include <vector>

using tess::fit_borders;
using tess::map_axis;

TEST(NineGrid, BordersThatDoNotFitShrinkWithTheLargerHalfOffTheFarOne) {
    struct Case {
        int near_in, far_in, extent, near_out, far_out;
    };
    const Case cases[] = {
        {4, 4, 8, 4, 4},  {4, 4, 6, 3, 3},  {4, 4, 5, 3, 2},  {4, 4, 0, 0, 0},  {4, 4, 1, 1, 0},
        {0, 10, 4, 0, 4}, {10, 0, 4, 4, 0}, {2, 10, 6, 0, 6}, {3, 3, 20, 3, 3}, {4, 4, -2, 0, 0},
    };
    for (const Case& c : cases) {
        int n = c.near_in, f = c.far_in;
        fit_borders(n, f, c.extent);
        EXPECT_EQ(n, c.near_out) << c.near_in << "+" << c.far_in << " in " << c.extent;
        EXPECT_EQ(f, c.far_out) << c.near_in << "+" << c.far_in << " in " << c.extent;
    }
}

TEST(NineGrid, AxisMappingCoversBordersCentreAndOutside) {
    // Source 0 | 4 .. 14 | 18: borders 4, centre 10. Destination 100..130.
    auto stretched = [](int p) { return map_axis(p, 100, 130, 0, 4, 14, 18, true); };
    auto tiled = [](int p) { return map_axis(p, 100, 130, 0, 4, 14, 18, false); };
    struct Case {
        int p, stretched, tiled;
    };
    const Case cases[] = {
        {99, -1, -1},  {130, -1, -1},  // either side of the rectangle
        {100, 0, 0},   {103, 3, 3},    // near border, one to one
        {104, 4, 4},   {105, 4, 5},    // centre: 22 pixels show 10
        {115, 9, 5},   {125, 13, 5},   // 125 - 104 = 21: tile 21 % 10 = 1 -> 5
        {126, 14, 14}, {129, 17, 17},  // far border
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stretched(c.p), c.stretched) << c.p;
        EXPECT_EQ(tiled(c.p), c.tiled) << c.p;
    }
    // A centre of width 0 repeats its edge instead of dividing by zero.
    EXPECT_EQ(map_axis(110, 100, 130, 0, 4, 4, 8, false), 4);
}
