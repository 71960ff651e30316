// The single selection on a model of a few rows that notes what it asks
// the grid: selection and hover changes, rows to bring into view.
#include "skin/controls/grid/GridSingleSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/forms/KeyCodes.h"

using namespace tess::skin;

namespace {

// Answers the model's questions with fixed numbers and notes, in order, what the selection asks of
// the grid, so a test can check both what was asked and what was not.
class Rows : public GridSingleSelection {
  public:
    explicit Rows(int rows) : rows_(rows) {}
    int row_count() const override { return rows_; }
    int column_count() const override { return 2; }
    void selection_changed() override { calls.push_back("selection"); }
    void hover_changed() override { calls.push_back("hover"); }
    void ensure_column_visible(int column) override {
        calls.push_back("column " + std::to_string(column));
    }
    void ensure_row_visible(int row) override { calls.push_back("row " + std::to_string(row)); }

    std::vector<std::string> calls;

  private:
    int rows_;
};

// The selection never looks at the painter.
Control* const no_painter = nullptr;

}  // namespace

// The page keys step by one row like the arrows. With no current row, Up as well as Down starts at
// row 0. Up at the first row and Down at the last have nowhere to go and are reported as not
// handled.
TEST(GridSingleSelection, KeysMoveTheCurrentRow) {
    struct Case {
        const char* what;
        int rows;
        int from;
        int key;
        bool handled;
        int to;
    };
    const Case cases[] = {
        {"down from none: the first row", 5, -1, key::kDown, true, 0},
        {"up from none: the first row", 5, -1, key::kUp, true, 0},
        {"down", 5, 1, key::kDown, true, 2},
        {"page down moves one row", 5, 1, key::kNext, true, 2},
        {"up", 5, 3, key::kUp, true, 2},
        {"page up moves one row", 5, 3, key::kPrior, true, 2},
        {"up at the first row is not handled", 5, 0, key::kUp, false, 0},
        {"page up at the first row", 5, 0, key::kPrior, false, 0},
        {"down at the last row is not handled", 5, 4, key::kDown, false, 4},
        {"home", 5, 3, key::kHome, true, 0},
        {"end", 5, 1, key::kEnd, true, 4},
        {"home from none", 5, -1, key::kHome, true, 0},
        {"no rows: nothing is handled", 0, -1, key::kDown, false, -1},
        {"no rows: not even end", 0, -1, key::kEnd, false, -1},
        {"another key", 5, 2, key::kLeft, false, 2},
    };
    for (const Case& c : cases) {
        Rows rows(c.rows);
        rows.set_current_row(c.from);
        // Making the starting row current was noted too; without this the unhandled keys would
        // seem to have made calls.
        rows.calls.clear();
        EXPECT_EQ(rows.on_key(c.key), c.handled) << c.what;
        EXPECT_EQ(rows.current_row(), c.to) << c.what;
        if (c.handled) {
            // A handled key takes the hover off the rows, -1 being no row, and asks for the new
            // row to be brought into view as its last call.
            EXPECT_EQ(rows.hover_column(), 0) << c.what;
            EXPECT_EQ(rows.hover_row(), -1) << c.what;
            EXPECT_EQ(rows.calls.back(), "row " + std::to_string(c.to)) << c.what;
        } else {
            // An unhandled key must leave the hover alone too, not only the row.
            EXPECT_TRUE(rows.calls.empty()) << c.what;
        }
    }
}

TEST(GridSingleSelection, AChangeTellsTheGridAndScrollsARealRow) {
    Rows rows(5);
    rows.set_current_row(2);
    EXPECT_EQ(rows.calls, (std::vector<std::string>{"selection", "row 2"}));
    rows.calls.clear();
    rows.set_current_row(2);
    EXPECT_TRUE(rows.calls.empty()) << "the same row: no change";
    // Going to -1 is a change to report, but there is no row to scroll to.
    rows.set_current_row(-1);
    EXPECT_EQ(rows.calls, (std::vector<std::string>{"selection"}));
    EXPECT_EQ(rows.current_cell().column, -1);
    EXPECT_EQ(rows.current_cell().row, -1);
}

TEST(GridSingleSelection, TheStylusTakesValidRowsOnly) {
    Rows rows(3);
    // cell_at answers the row count for a point beyond the last row, here 3, so the selection
    // itself has to refuse that row as well as -1.
    rows.on_pointer_down(1, 3, POINT{0, 0}, POINT{0, 0}, no_painter);
    EXPECT_EQ(rows.current_row(), -1) << "a tap beyond the last row selects nothing";
    rows.on_pointer_down(1, -1, POINT{0, 0}, POINT{0, 0}, no_painter);
    EXPECT_EQ(rows.current_row(), -1);
    rows.on_pointer_down(0, 1, POINT{0, 0}, POINT{0, 0}, no_painter);
    EXPECT_EQ(rows.current_row(), 1);
    // A move of the stylus drags the selection along, and a context press further down takes its
    // row just as a plain press does.
    rows.on_pointer_move(0, 2, POINT{0, 0}, POINT{0, 0}, no_painter);
    EXPECT_EQ(rows.current_row(), 2);
    rows.on_pointer_up(0, 0, POINT{0, 0}, POINT{0, 0}, no_painter);
    EXPECT_EQ(rows.current_row(), 2) << "up does nothing";
    rows.on_context_down(0, 0, no_painter);
    EXPECT_EQ(rows.current_row(), 0);
    EXPECT_TRUE(rows.is_selected(0, 0));
    EXPECT_TRUE(rows.is_selected(1, 0)) << "every column of the row";
    EXPECT_FALSE(rows.is_selected(0, 1));
}

TEST(GridSingleSelection, HoverIsAPairAndChangesOnlyWhenItDiffers) {
    Rows rows(3);
    rows.set_hover(1, 2);
    rows.set_hover(1, 2);
    EXPECT_EQ(rows.calls, (std::vector<std::string>{"hover"}));
    EXPECT_TRUE(rows.is_hover(0, 2)) << "every column of the hover row";
    EXPECT_FALSE(rows.is_hover(1, 1));
    // The row is the same, but column and row are compared together, so a change is reported even
    // though is_hover answers as before for each cell.
    rows.set_hover(0, 2);
    EXPECT_EQ(rows.calls.size(), 2u) << "another column is another pair";
}

// Inserting 3 rows at 2 turns row 5 into 8, and removing 3 at 2 turns row 9 into 6, so the same
// row stays current under its new number. -1 is no row and is not shifted.
TEST(GridSingleSelection, TheCurrentRowFollowsInsertionsAndRemovals) {
    struct Case {
        const char* what;
        int current;
        bool insert;
        int at, count;
        int want;
    };
    const Case cases[] = {
        {"inserted above", 5, true, 2, 3, 8},
        {"inserted at the row itself: stays", 5, true, 5, 3, 5},
        {"inserted below", 5, true, 7, 3, 5},
        {"removed above", 9, false, 2, 3, 6},
        {"removed with the row", 5, false, 2, 3, -1},
        {"removed just up to the row", 5, false, 4, 1, -1},
        {"removed at the row itself: stays", 5, false, 5, 3, 5},
        {"removed below", 5, false, 6, 2, 5},
        {"nothing current", -1, false, 0, 2, -1},
    };
    for (const Case& c : cases) {
        // The model keeps answering 20 rows, enough for each row number in the table.
        Rows rows(20);
        rows.set_current_row(c.current);
        if (c.insert) {
            rows.on_rows_inserted(c.at, c.count);
        } else {
            rows.on_rows_removed(c.at, c.count);
        }
        EXPECT_EQ(rows.current_row(), c.want) << c.what;
    }
}
