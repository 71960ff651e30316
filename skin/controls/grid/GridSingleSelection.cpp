/*
 * Keeps one current row and one hover cell, and counts a whole row as selected or hovered whatever
 * the column. Presses, drags and context presses pass through take_row, which drops rows out of
 * range; keys work out a target row themselves. Both end in set_current_row, which tells the grid.
 * A negative row means none.
 */
#include "skin/controls/grid/GridSingleSelection.h"

#include "skin/forms/KeyCodes.h"

namespace tess::skin {

bool GridSingleSelection::is_selected(int, int row) const {
    return row == current_row_ && row >= 0;
}

bool GridSingleSelection::is_hover(int, int row) const {
    return row == hover_row_ && row >= 0;
}

// The row is stored before selection_changed, so whoever reacts to the call already reads the new
// one. A row out of range is stored too, but not scrolled to.
void GridSingleSelection::set_current_row(int row) {
    if (row == current_row_) {
        return;
    }
    current_row_ = row;
    selection_changed();
    if (row >= 0 && row < row_count()) {
        ensure_row_visible(row);
    }
}

void GridSingleSelection::take_row(int row) {
    if (row >= 0 && row < row_count()) {
        set_current_row(row);
    }
}

void GridSingleSelection::on_pointer_down(int, int row, POINT, POINT, Control*) {
    take_row(row);
}

void GridSingleSelection::on_pointer_move(int, int row, POINT, POINT, Control*) {
    take_row(row);
}

void GridSingleSelection::on_pointer_up(int, int, POINT, POINT, Control*) {}

void GridSingleSelection::on_context_down(int, int row, Control*) {
    take_row(row);
}

void GridSingleSelection::on_context_up(int, int, Control*) {}

void GridSingleSelection::on_rows_inserted(int at, int count) {
    if (current_row_ > at) {
        current_row_ += count;
    }
}

void GridSingleSelection::on_rows_removed(int at, int count) {
    if (current_row_ > at + count) {
        current_row_ -= count;
    } else if (current_row_ > at) {
        current_row_ = -1;
    }
}

void GridSingleSelection::set_hover(int column, int row) {
    if (column == hover_column_ && row == hover_row_) {
        return;
    }
    hover_column_ = column;
    hover_row_ = row;
    hover_changed();
}

bool GridSingleSelection::on_key(int key) {
    int rows = row_count();
    if (rows <= 0) {
        return false;
    }
    int last = rows - 1;
    int target;
    switch (key) {
        case key::kUp:
        case key::kPrior:
            if (current_row_ == 0) {
                return false;
            }
            // With no current row, up and down both start at row 0. If 4 rows are left and the
            // current row is 9, up gives 8, which is then cut to 3.
            target = current_row_ < 0 ? 0 : current_row_ - 1;
            break;
        case key::kDown:
        case key::kNext:
            if (current_row_ == last) {
                return false;
            }
            target = current_row_ < 0 ? 0 : current_row_ + 1;
            break;
        case key::kHome:
            target = 0;
            break;
        case key::kEnd:
            target = last;
            break;
        default:
            return false;
    }
    // A row beyond the rows (after rows went away) moves to the last.
    target = target > last ? last : target;
    set_current_row(target);
    // Row -1 matches no row, so the hover look goes once the keys take over.
    set_hover(0, -1);
    // set_current_row returns early for an unchanged row, so Home on row 0 needs this call to
    // scroll it back into view.
    ensure_row_visible(current_row_);
    return true;
}

}  // namespace tess::skin
