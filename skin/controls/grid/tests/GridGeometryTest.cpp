// Column bounds, regions and the cell lookup as plain numbers.
#include "skin/controls/grid/GridGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tess::skin;

// n columns give n + 1 bounds. Negative widths are weights for the room the fixed columns leave,
// and the last share, not the last column, takes what rounding leaves over. For {-1, -1, 10} in 51
// the room is 41, the shares are 20 and 21, and the bounds 0, 20, 41, 51. Fixed widths beyond the
// painter leave a room of nothing, not a negative one.
TEST(GridGeometry, ColumnBoundsShareWhatFixedColumnsLeave) {
    struct Case {
        const char* what;
        std::vector<int> widths;
        int painter;
        std::vector<int> bounds;
    };
    const Case cases[] = {
        {"a fixed column of the item height and one share", {40, -1}, 200, {0, 40, 200}},
        {"three equal shares: the last takes the rest", {-1, -1, -1}, 100, {0, 33, 66, 100}},
        {"weights 1 and 2", {-1, -2}, 90, {0, 30, 90}},
        {"fixed wider than the painter: shares get nothing",
         {150, -1, 100},
         200,
         {0, 150, 150, 250}},
        {"only fixed columns", {10, 0, 30}, 500, {0, 10, 10, 40}},
        {"no columns", {}, 100, {0}},
        {"a painter of no width", {-1, 20}, 0, {0, 0, 20}},
        {"the last share is not the last column", {-1, -1, 10}, 51, {0, 20, 41, 51}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(column_bounds(c.widths, c.painter), c.bounds) << c.what;
    }
}

TEST(GridGeometry, SharesAddUpToTheRoomExactly) {
    for (int painter = 0; painter < 300; painter += 7) {
        for (int columns = 1; columns < 8; ++columns) {
            std::vector<int> widths;
            for (int c = 0; c < columns; ++c) {
                // Columns 0, 3 and 6 are fixed at 13 and the others have weights 1 to 3, so a
                // single column is a purely fixed grid.
                widths.push_back(c % 3 == 0 ? 13 : -(c % 4) - 1);
            }
            std::vector<int> bounds = column_bounds(widths, painter);
            int fixed = 0;
            for (int w : widths) {
                fixed += w >= 0 ? w : 0;
            }
            bool any_share = std::any_of(widths.begin(), widths.end(), [](int w) { return w < 0; });
            // With a share the bounds end at the painter's width, or at the fixed total if that is
            // more: 13 and a share in 7 end at 13. Without a share nothing stretches.
            EXPECT_EQ(bounds.back(), any_share ? std::max(painter, fixed) : fixed)
                << painter << " " << columns;
            EXPECT_TRUE(std::is_sorted(bounds.begin(), bounds.end()));
        }
    }
}

// Each region includes its first pixel and not its end: the header is 0 to 19, the items 20 to 99.
TEST(GridGeometry, RegionsByDistanceFromTheTop) {
    struct Case {
        int y;
        GridRegion want;
    };
    const Case cases[] = {{-1, GridRegion::None},   {0, GridRegion::Header},
                          {19, GridRegion::Header}, {20, GridRegion::Items},
                          {99, GridRegion::Items},  {100, GridRegion::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid_region(c.y, 20, 100), c.want) << c.y;
    }
    EXPECT_EQ(grid_region(0, 0, 100), GridRegion::Items) << "no header";
}

TEST(GridGeometry, CellLookup) {
    const std::vector<int> bounds{0, 40, 200};
    struct Case {
        const char* what;
        POINT point;
        GridView view;
        GridHit want;
    };
    // 10 rows of 40 under a header of 20, in a painter 100 high.
    const GridView top{0, 10, 0, 20, 40, 100};
    // The row is (y - header) / item height plus the first row: y 65 gives 45 / 40, row 1 with 5
    // left over. Here (100 - 20) / 40 = 2 rows are visible, so y 150 is held to row 1 with the
    // offset 150 - 20 - 40 = 90. A row equal to the row count means no row.
    const Case cases[] = {
        {"first cell", {5, 25}, top, {0, 0, {5, 5}}},
        {"second column, second row", {45, 65}, top, {1, 1, {5, 5}}},
        {"in the header: the first visible row", {45, 5}, top, {1, 0, {5, -15}}},
        {"right of the last column", {200, 25}, top, {-1, 0, {0, 5}}},
        {"scrolled by 50 pixels", {0, 25}, {0, 10, 50, 20, 40, 100}, {1, 0, {10, 5}}},
        {"scrolled down 3 rows", {5, 25}, {3, 10, 0, 20, 40, 100}, {0, 3, {5, 5}}},
        {"below the last visible row: limited to it", {5, 150}, top, {0, 1, {5, 90}}},
        {"beyond the last row: the row count", {5, 65}, {0, 1, 0, 20, 40, 100}, {0, 1, {5, 5}}},
        {"no rows", {5, 25}, {0, 0, 0, 20, 40, 100}, {0, 0, {5, 5}}},
        {"no item height: no row", {5, 25}, {0, 10, 0, 20, 0, 100}, {0, 10, {5, 0}}},
    };
    for (const Case& c : cases) {
        GridHit got = cell_at(c.point, bounds, c.view);
        EXPECT_EQ(got.column, c.want.column) << c.what;
        EXPECT_EQ(got.row, c.want.row) << c.what;
        // Column -1 has no left edge to measure from, so x is left unchecked for it.
        if (c.want.column >= 0) {
            EXPECT_EQ(got.cell_offset.x, c.want.cell_offset.x) << c.what;
        }
        EXPECT_EQ(got.cell_offset.y, c.want.cell_offset.y) << c.what;
    }
}
