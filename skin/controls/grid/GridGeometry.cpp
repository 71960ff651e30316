/*
 * Turns column widths into edges, and painter points into regions and cells. cell_at searches the
 * edges that column_bounds builds, and nothing is kept between calls, so the edges must be built
 * again when the widths or the painter's width change.
 */
#include "skin/controls/grid/GridGeometry.h"

#include <algorithm>

namespace tess::skin {

std::vector<int> column_bounds(const std::vector<int>& widths, int painter_width) {
    long long fixed = 0;
    long long weights = 0;  // negative, as the widths give them
    size_t last_proportional = widths.size();
    for (size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] >= 0) {
            fixed += widths[c];
        } else {
            weights += widths[c];
            last_proportional = c;
        }
    }
    // Fixed columns wider than the painter leave 0 here, and the proportional ones then get no
    // width.
    long long room = std::max<long long>(0, painter_width - fixed);
    long long given = 0;
    std::vector<int> bounds;
    bounds.reserve(widths.size() + 1);
    bounds.push_back(0);
    for (size_t c = 0; c < widths.size(); ++c) {
        long long width = widths[c];
        if (width < 0) {
            // Width and weights are both negative, so the share is positive. Widths 50, -1, -1, -1
            // in 150 pixels leave 100, shared as 33, 33 and 34.
            width = c == last_proportional ? room - given : width * room / weights;
            given += width;
        }
        bounds.push_back(static_cast<int>(bounds.back() + width));
    }
    return bounds;
}

GridRegion grid_region(int y, int header_height, int painter_height) {
    if (y < 0) {
        return GridRegion::None;
    }
    if (y < header_height) {
        return GridRegion::Header;
    }
    return y < painter_height ? GridRegion::Items : GridRegion::None;
}

GridHit cell_at(POINT point, const std::vector<int>& bounds, const GridView& view) {
    GridHit hit{-1, view.row_count, {0, 0}};
    int x = point.x + view.horizontal_offset;
    for (size_t c = 0; c + 1 < bounds.size(); ++c) {
        if (bounds[c] <= x && x < bounds[c + 1]) {
            hit.column = static_cast<int>(c);
            hit.cell_offset.x = x - bounds[c];
            break;
        }
    }
    if (view.item_height <= 0) {
        return hit;
    }
    int y = point.y;
    int row = y >= view.header_height ? view.first_row + (y - view.header_height) / view.item_height
                                      : view.first_row;
    // The - 1 keeps an exact fit from counting an extra row: 200 pixels of 40-pixel rows from row
    // 0 end at row 4. A drag below the painter stops there.
    int last_visible = std::max(
        0, view.first_row + (view.painter_height - view.header_height - 1) / view.item_height);
    row = std::min(row, last_visible);
    hit.row = row >= view.row_count ? view.row_count : row;
    hit.cell_offset.y = y - view.header_height - (row - view.first_row) * view.item_height;
    return hit;
}

}  // namespace tess::skin
