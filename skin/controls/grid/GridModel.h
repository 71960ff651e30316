// What a grid shows and which of it is selected: the numbers of rows and
// columns, the selection and the hover cell, and the stylus and keys that
// change them. A grid's derived class provides it (often with
// GridSingleSelection for the selection part); the grid itself implements
// the four operations at the end, which the model calls back.
//
// Slots stand in their fixed order; cell_text comes after them.
#pragma once

#include <windows.h>

#include <string>

namespace tess::skin {

class Control;

struct GridCell {
    int column;
    int row;
};

class GridModel {
  public:
    virtual ~GridModel() = default;
    virtual int row_count() const = 0;
    virtual int column_count() const = 0;
    virtual bool is_selected(int column, int row) const = 0;
    // The stylus in the items region: the cell, the point's offset in it,
    // the point in form coordinates and the painter it is on (never null).
    virtual void on_pointer_down(int column, int row, POINT cell_offset, POINT point,
                                 Control* painter) = 0;
    virtual void on_pointer_move(int column, int row, POINT cell_offset, POINT point,
                                 Control* painter) = 0;
    virtual void on_pointer_up(int column, int row, POINT cell_offset, POINT point,
                               Control* painter) = 0;
    virtual void on_context_down(int column, int row, Control* painter) = 0;
    virtual void on_context_up(int column, int row, Control* painter) = 0;
    virtual void on_rows_inserted(int at, int count) = 0;
    virtual void on_rows_removed(int at, int count) = 0;
    virtual void set_hover(int column, int row) = 0;
    virtual bool is_hover(int column, int row) const = 0;
    virtual int hover_column() const = 0;
    virtual int hover_row() const = 0;
    virtual GridCell current_cell() const = 0;
    // A framework key code; true when the model handled it.
    virtual bool on_key(int key) = 0;

    // The grid's: tell the container and repaint, or scroll.
    virtual void selection_changed() = 0;
    virtual void hover_changed() = 0;
    virtual void ensure_column_visible(int column) = 0;
    virtual void ensure_row_visible(int row) = 0;

    // What a painted cell shows, for descriptions; empty by default.
    virtual std::u16string cell_text(int column, int row) const;
};

}  // namespace tess::skin
