// The arithmetic of a grid's painter, as plain functions of its numbers:
// the columns' bounds from their widths, which region a point lies in, and
// which cell. Widths of 0 or more are fixed pixels; a negative width is a
// share of what the fixed columns leave, by its absolute value.
#pragma once

#include <windows.h>

#include <vector>

namespace tess::skin {

// Regions of the painter.
enum class GridRegion { Header = 0, Items = 1, None = 2 };

// The x of each column's left edge and then the last column's right edge
// (widths.size() + 1 entries, the first 0). The last proportional column
// takes what the others' truncation leaves, so the shares add up exactly.
std::vector<int> column_bounds(const std::vector<int>& widths, int painter_width);

// The region at `y` pixels below the painter's top.
GridRegion grid_region(int y, int header_height, int painter_height);

// The numbers a cell lookup needs, in painter pixels.
struct GridView {
    int first_row;
    int row_count;
    int horizontal_offset;
    int header_height;
    int item_height;
    int painter_height;
};

// The cell under a point of the painter (relative to its top-left):
// column -1 left of the content or right of the last column; row
// row_count when there is no row there. The offset is the point's in the
// cell.
struct GridHit {
    int column;
    int row;
    POINT cell_offset;
};

GridHit cell_at(POINT point, const std::vector<int>& bounds, const GridView& view);

}  // namespace tess::skin
