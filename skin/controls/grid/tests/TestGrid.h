// A grid as a program derives one: a single selection, a number of rows,
// the columns' widths and a header height the test chooses, cells painted
// in their look's picture with their text, and cell texts "r<row>c<col>".
#pragma once

#include <string>
#include <vector>

#include "common/fonts/TextDrawing.h"
#include "common/images/DrawPicture.h"
#include "skin/controls/grid/ControlGrid.h"
#include "skin/controls/grid/GridSingleSelection.h"

namespace tess::skin::test {

class TestGrid : public ControlGrid, public GridSingleSelection {
  public:
    TestGrid(FormBase& container, const std::u16string& name, int rows, std::vector<int> widths,
             int header = 0)
        : ControlGrid(container, name), rows_(rows), widths_(std::move(widths)), header_(header) {
        refresh();
    }

    int row_count() const override { return rows_; }
    int column_count() const override { return static_cast<int>(widths_.size()); }
    int column_width(int column) const override { return widths_[static_cast<size_t>(column)]; }
    int header_height() const override { return header_; }
    std::u16string cell_text(int column, int row) const override {
        // Appended: GCC 12 warns falsely on operator+ here.
        std::u16string text(u"r");
        text += number(row);
        text += u'c';
        text += number(column);
        return text;
    }
    void paint_cell(int column, int row, ClipCanvas& canvas, POINT position, SIZE size,
                    bool selected, bool hover) override {
        const StateLook& look = item_look(selected, hover);
        drawPicture(look.picture, canvas, position, size);
        const auto& c = look.color.c;
        drawText(look.font, canvas, RGB(c[0], c[1], c[2]), cell_text(column, row), position, size,
                 1, 1);
    }

    // Changes the numbers without telling the grid.
    std::vector<int>& widths() { return widths_; }
    void set_rows(int rows) { rows_ = rows; }

  private:
    static std::u16string number(int n) {
        std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }

    int rows_;
    std::vector<int> widths_;
    int header_;
};

}  // namespace tess::skin::test
