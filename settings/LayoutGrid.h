// The list of keyboard layouts on the settings panel: one row per layout
// file, a check mark in a square first column and the layout's name in the
// rest of the width, one current row. The marks are the grid's own skin
// pictures "Check" and "CheckOff".
#pragma once

#include <string>
#include <vector>

#include "common/images/Picture.h"
#include "resources/layouts/LayoutListing.h"
#include "skin/controls/grid/ControlGrid.h"
#include "skin/controls/grid/GridSingleSelection.h"

namespace tess::settings {

class LayoutGrid : public skin::ControlGrid, public skin::GridSingleSelection {
  public:
    LayoutGrid(skin::FormBase& container, const std::u16string& name);

    std::vector<LayoutEntry> entries;

    // Inverts the mark of `row` and saves the active set; false (and
    // nothing changed) for a row outside the list.
    bool toggle(int row);

    int row_count() const override { return static_cast<int>(entries.size()); }
    int column_count() const override { return 2; }
    int column_width(int column) const override { return column == 0 ? item_height() : -1; }
    void paint_cell(int column, int row, ClipCanvas& canvas, POINT position, SIZE size,
                    bool selected, bool hover) override;
    std::u16string cell_text(int column, int row) const override;
    void reload_properties() override;

  private:
    void read_marks();

    Picture check_, check_off_;
};

}  // namespace tess::settings
