// The selection part of a grid's model with one current row: every cell of
// that row is selected, every cell of the hover row is hovered. The stylus
// makes the row under it current, the arrow, page, Home and End keys move
// it, and the current row follows rows inserted or removed above it.
//
// Virtually derived, so a grid class that also derives from ControlGrid
// has one model, whose grid operations ControlGrid implements.
#pragma once

#include "skin/controls/grid/GridModel.h"

namespace tess::skin {

class GridSingleSelection : public virtual GridModel {
  public:
    bool is_selected(int column, int row) const override;
    void on_pointer_down(int column, int row, POINT cell_offset, POINT point,
                         Control* painter) override;
    void on_pointer_move(int column, int row, POINT cell_offset, POINT point,
                         Control* painter) override;
    void on_pointer_up(int column, int row, POINT cell_offset, POINT point,
                       Control* painter) override;
    void on_context_down(int column, int row, Control* painter) override;
    void on_context_up(int column, int row, Control* painter) override;
    void on_rows_inserted(int at, int count) override;
    void on_rows_removed(int at, int count) override;
    void set_hover(int column, int row) override;
    bool is_hover(int column, int row) const override;
    int hover_column() const override { return hover_column_; }
    int hover_row() const override { return hover_row_; }
    GridCell current_cell() const override { return GridCell{-1, current_row_}; }
    bool on_key(int key) override;

    int current_row() const { return current_row_; }
    // Makes `row` current: a change tells the grid and, for a real row,
    // scrolls it into view.
    void set_current_row(int row);

  private:
    // Makes a valid row under the stylus current.
    void take_row(int row);

    int current_row_ = -1;
    int hover_column_ = -1;
    int hover_row_ = -1;
};

}  // namespace tess::skin
