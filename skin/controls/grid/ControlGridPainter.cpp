// The grid's painter: header and rows on view, and the stylus turned into
// cells. Points arrive in form coordinates; the grid's arithmetic works
// from the painter's top-left.
#include <string>

#include "common/log/Gluck.h"
#include "skin/controls/grid/ControlGrid.h"

namespace tess::skin {

// The grid handles the keys, so this inner control must not take the focus.
ControlGrid::Painter::Painter(ControlGrid& grid)
    : Control(grid.nested(), u"", ConfigMode::Unconfigured), grid_(grid) {
    set_focusable(false);
}

POINT ControlGrid::Painter::local(POINT point) const {
    return POINT{point.x - position().x, point.y - position().y};
}

GridRegion ControlGrid::Painter::region_at(POINT point) const {
    return grid_region(local(point).y, grid_.header_height(), size().cy);
}

GridHit ControlGrid::Painter::hit_at(POINT point) const {
    return cell_at(local(point), grid_.column_bounds_, grid_.view());
}

GridItemRecord ControlGrid::Painter::item_record(const GridHit& hit, POINT point) const {
    return GridItemRecord{hit.column, hit.row, hit.cell_offset, point, 0};
}

GridHeaderRecord ControlGrid::Painter::header_record(const GridHit& hit, POINT point) const {
    return GridHeaderRecord{hit.column, hit.cell_offset, point, 0};
}

// cell_at gives row_count below the last row; this keeps such points out of item clicks and item
// context records.
bool ControlGrid::Painter::is_row(const GridHit& hit) const {
    return hit.row >= 0 && hit.row < grid_.row_count();
}

bool ControlGrid::Painter::in_cell_button(const GridHit& hit) const {
    // Column -1, beside the columns, fails first, and a button width of 0 matches no offset. The
    // width is asked even for row_count, so an override must accept a row past the last.
    return hit.column == 0 && hit.cell_offset.x < grid_.cell_button_width(hit.row);
}

void ControlGrid::Painter::paint(ClipCanvas& canvas, POINT, SIZE) {
    // Cuts scrolled columns and a partly visible last row at the painter's edges; the popClip at
    // the end must match it.
    canvas.pushClip(position(), size());
    const std::vector<int>& bounds = grid_.column_bounds_;
    int columns = grid_.column_count();
    // The bounds are stored while column_count() is asked now, and the loops read bounds[i + 1],
    // so there must be one entry more than columns.
    if (columns < 0 || bounds.size() != static_cast<size_t>(columns) + 1) {
        gluck(u"Number of items in grid " + grid_.control_name() +
                  u" had changed, but no refresh was called",
              u"ControlGrid::Painter::paint");
    }
    int offset = grid_.horizontal_offset();
    int header = grid_.header_height();
    int item = grid_.item_height();
    for (int c = 0; c < columns; ++c) {
        size_t i = static_cast<size_t>(c);
        grid_.paint_header(c, canvas, POINT{position().x + bounds[i] - offset, position().y},
                           SIZE{bounds[i + 1] - bounds[i], header});
    }
    int rows = grid_.row_count();
    int first = grid_.first_row();
    for (int row = first; row < rows; ++row) {
        // With a header of 30, rows of 40 and first row 5, row 7 starts at 110. Only a top at or
        // past the painter's height ends the loop, so a row cut by the bottom edge is still
        // painted.
        int top = header + (row - first) * item;
        if (top >= size().cy) {
            break;
        }
        for (int c = 0; c < columns; ++c) {
            size_t i = static_cast<size_t>(c);
            grid_.paint_cell(c, row, canvas,
                             POINT{position().x + bounds[i] - offset, position().y + top},
                             SIZE{bounds[i + 1] - bounds[i], item}, grid_.is_selected(c, row),
                             grid_.is_hover(c, row));
        }
    }
    canvas.popClip();
}

void ControlGrid::Painter::update_hover(POINT point) {
    if (region_at(point) == GridRegion::Items) {
        GridHit hit = hit_at(point);
        // Below the last row this passes row_count, which no painted row equals.
        grid_.set_hover(hit.column, hit.row);
    } else {
        grid_.set_hover(-1, -1);
    }
}

void ControlGrid::Painter::on_pointer_moved(POINT point) {
    update_hover(point);
    // The model hears of moves only during a press that began in the items, as a drag.
    if (press_region_ == GridRegion::Items) {
        GridHit hit = hit_at(point);
        grid_.on_pointer_move(hit.column, hit.row, hit.cell_offset, point, this);
    }
}

void ControlGrid::Painter::on_pointer_left() {
    grid_.set_hover(-1, -1);
}

void ControlGrid::Painter::on_left_down(POINT point, bool) {
    GridHit hit = hit_at(point);
    if (in_cell_button(hit)) {
        grid_.on_cell_button(item_record(hit, point));
        // Returns before press_region_ is set, so a button press starts no drag and its release
        // makes no item click.
        return;
    }
    press_region_ = region_at(point);
    if (press_region_ == GridRegion::Items) {
        grid_.on_pointer_down(hit.column, hit.row, hit.cell_offset, point, this);
    }
}

void ControlGrid::Painter::on_left_up(POINT point) {
    GridRegion began = press_region_;
    press_region_ = GridRegion::None;
    GridRegion ends = region_at(point);
    // Taken before the model hears of the release, so the click record keeps this cell even if the
    // model then scrolls.
    GridHit hit = hit_at(point);
    if (began == GridRegion::Header && ends == GridRegion::Header) {
        grid_.on_header_click(header_record(hit, point));
    } else if (began == GridRegion::Items) {
        // Sent wherever the release falls, so the model can end a drag that left the items; the
        // click also needs a real row.
        grid_.on_pointer_up(hit.column, hit.row, hit.cell_offset, point, this);
        if (ends == GridRegion::Items && is_row(hit)) {
            grid_.on_item_click(item_record(hit, point));
        }
    }
}

void ControlGrid::Painter::on_right_down(POINT point, bool) {
    GridHit hit = hit_at(point);
    if (in_cell_button(hit) || region_at(point) != GridRegion::Items) {
        return;
    }
    context_pressed_ = true;
    grid_.on_context_down(hit.column, hit.row, this);
}

void ControlGrid::Painter::on_right_up(POINT point) {
    // Ignores the release of a press that on_right_down turned away, whose on_context_down was not
    // sent either.
    if (!context_pressed_) {
        return;
    }
    context_pressed_ = false;
    GridHit hit = hit_at(point);
    grid_.on_context_up(hit.column, hit.row, this);
    GridRegion ends = region_at(point);
    if (ends == GridRegion::Header) {
        grid_.on_header_context(header_record(hit, point));
    } else if (ends == GridRegion::Items && is_row(hit)) {
        grid_.on_item_context(item_record(hit, point));
    }
}

void ControlGrid::Painter::on_pointer_event(POINT point, int value) {
    // A value of 1 at first row 10 asks for row 7. The hover is found again afterwards, because
    // other rows may now lie under a stylus that has not moved.
    grid_.vertical_bar().set_position(grid_.first_row() - 3 * value);
    update_hover(point);
}

}  // namespace tess::skin
