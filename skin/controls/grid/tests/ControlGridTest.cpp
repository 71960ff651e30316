// Grids on the test form as a program shows them: their layout with the
// scroll bars, the stylus on the painter, the keys with the hold of the
// action key on the virtual clock, an edit and its end, the fatal report
// of a grid that was not told of its new columns, the description and
// the painted rows.
#include "common/log/Gluck.h"
#include "skin/controls/grid/ControlGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Screen.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "skin/controls/grid/tests/TestGrid.h"
#include "skin/forms/Form.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/FormImpl.h"
#include "skin/forms/tests/fixtures/CompiledSkin.h"
#include "skin/forms/tests/fixtures/FormKey.h"
#include "skin/forms/tests/fixtures/ProbeControl.h"
#include "skin/forms/tests/fixtures/StylusTap.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;
using tess::device::Stylus;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kRed = 0xFF0000;

// "what n", built by appending: GCC 12 warns falsely on operator+ here.
std::string named(const char* what, int n) {
    std::string out(what);
    out += ' ';
    out += std::to_string(n);
    return out;
}

// Every grid notification, in order.
struct GridListener : EventHooks {
    GridListener() : EventHooks(nullptr) {}
    int on_item_click(Control*, EventArg arg) override {
        const GridItemRecord* r = arg.get<GridItemRecord>();
        // The -9 record notes an event that came without a GridItemRecord, so a missing record
        // fails a comparison instead of being read through null.
        items.push_back(r != nullptr ? *r : GridItemRecord{-9, -9, {0, 0}, {0, 0}, 0});
        events.push_back(named("item", items.back().row));
        return 0;
    }
    int on_item_context(Control*, EventArg arg) override {
        const GridItemRecord* r = arg.get<GridItemRecord>();
        contexts.push_back(r != nullptr ? *r : GridItemRecord{-9, -9, {0, 0}, {0, 0}, 0});
        events.push_back(named("context", contexts.back().row));
        return 0;
    }
    int on_header_click(Control*, EventArg) override {
        events.push_back("header");
        return 0;
    }
    int on_changed(Control*, EventArg) override {
        events.push_back("changed");
        return 0;
    }
    int on_edit_end(Control*, EventArg arg) override {
        const GridEditEnd* r = arg.get<GridEditEnd>();
        edits.push_back(r != nullptr ? *r : GridEditEnd{-9, -9, true});
        return 0;
    }
    std::vector<std::string> events;
    std::vector<GridItemRecord> items;
    std::vector<GridItemRecord> contexts;
    std::vector<GridEditEnd> edits;
};

// A form shown from a compiled skin. Members are built in the order of their declaration and
// destroyed in reverse, so `form`, which is given the skin's properties, the name and the
// listener, has to stay last.
struct GridForm {
    explicit GridForm(const char16_t* form_name = u"Grids") : name(form_name) {
        form.set_active(true);
    }
    void show() { MessagePump::run_until_idle(); }
    uint32_t pixel(int x, int y) const { return device::Screen::current()->pixel(x, y); }
    void key_down(UINT vk) { press_key(form.window(), vk, true); }
    void key_up(UINT vk) { press_key(form.window(), vk, false); }

    std::u16string name;

    CompiledSkin skin{TESS_GRID_FORM_SKIN,
                      u"/skins/grid_form.skin",
                      {{u"white", 4, 4, kWhite},
                       {u"grey", 4, 4, kGrey},
                       {u"blue", 4, 4, kBlue},
                       {u"wide", 100, 50, kRed}}};
    GridListener listener;
    Form form{nullptr, skin.properties.get(), name, &listener};
};

// The list: (10, 10) 210 x 100, rows of 40, bars 10 wide.
struct ListGrid : GridForm {
    // The GridForm base is complete before `grid` is built on its form, and outlives it. The focus
    // is requested so that keys sent to the form's window reach the grid.
    explicit ListGrid(int rows = 10, std::vector<int> widths = {40, -1}, int header = 0)
        : grid(form, u"list", rows, std::move(widths), header) {
        grid.request_focus();
        show();
    }
    TestGrid grid;
};

}  // namespace

// The painter gets what the bars leave. Ten rows of 40 need 400 of 100 pixels, so the vertical bar
// takes 10 of the 210 and the share ends at 200. Two rows need 80, no bar appears and the share
// runs to 210. Fixed widths of 150 and 100 exceed 200, so the share between them gets nothing and
// the horizontal bar appears.
TEST(ControlGrid, LaysOutColumnsBesideItsScrollBars) {
    struct Case {
        const char* what;
        const char16_t* control;
        int rows;
        std::vector<int> widths;
        std::vector<int> bounds;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {"a fixed column of the item height and a share",
         u"list",
         10,
         {40, -1},
         {0, 40, 200},
         true,
         false},
        {"three equal shares of 100", u"narrow", 1, {-1, -1, -1}, {0, 33, 66, 100}, false, false},
        {"fixed wider than the painter",
         u"list",
         10,
         {150, -1, 100},
         {0, 150, 150, 250},
         true,
         true},
        {"rows that fit need no bar", u"list", 2, {40, -1}, {0, 40, 210}, false, false},
    };
    for (const Case& c : cases) {
        GridForm f;
        TestGrid grid(f.form, c.control, c.rows, c.widths);
        EXPECT_EQ(grid.column_bounds(), c.bounds) << c.what;
        EXPECT_EQ(grid.vertical_bar().visible_flag(), c.vertical) << c.what;
        EXPECT_EQ(grid.horizontal_bar().visible_flag(), c.horizontal) << c.what;
        if (c.horizontal) {
            EXPECT_EQ(grid.painter().size().cy, 90) << c.what << ": the bar takes its height";
        }
    }
}

TEST(ControlGrid, DownFromTheSecondRowScrollsByOne) {
    ListGrid f;  // 10 rows of 40 in 100 pixels: a page of 2
    EXPECT_EQ(f.grid.vertical_bar().page(), 2);
    // Row 1 covers 40 to 80 and is wholly on view, so this scrolls nothing. Row 2 would cover 80
    // to 120 of 100, so the key below has to move the first row from 0 to 1.
    f.grid.set_current_row(1);
    f.listener.events.clear();
    f.key_down(VK_DOWN);
    f.show();
    EXPECT_EQ(f.grid.current_row(), 2);
    EXPECT_EQ(f.grid.first_row(), 1);
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"changed"}));
    f.key_down(VK_END);
    EXPECT_EQ(f.grid.current_row(), 9);
    EXPECT_EQ(f.grid.first_row(), 8);
    f.key_down(VK_HOME);
    EXPECT_EQ(f.grid.first_row(), 0);
}

TEST(ControlGrid, ATapSelectsTheRowAndReportsTheItem) {
    ListGrid f;
    // The grid starts at (10, 10), so the tap is at (90, 50) in it: 90 - 40 = 50 into column 1, 50
    // - 40 = 10 into row 1. The record's `point` stays in the form's coordinates.
    tap(100, 60);  // column 1, row 1, 50 and 10 into the cell
    EXPECT_EQ(f.grid.current_row(), 1);
    ASSERT_EQ(f.listener.items.size(), 1u);
    const GridItemRecord& r = f.listener.items[0];
    EXPECT_EQ(r.column, 1);
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(r.cell_offset.x, 50);
    EXPECT_EQ(r.cell_offset.y, 10);
    EXPECT_EQ(r.point.x, 100);
    EXPECT_EQ(r.point.y, 60);
    // The selection changes before the click is reported, so the item event finds the tapped row
    // already current.
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"changed", "item 1"}));
}

TEST(ControlGrid, ATapBeyondTheLastRowReportsNothing) {
    ListGrid f(2);  // rows 0 and 1 fill the 100 pixels up to 90
    // 90 into the grid is still inside its 100 pixels, but 90 / 40 = 2 is the row count and no
    // row.
    tap(100, 100);
    EXPECT_EQ(f.grid.current_row(), -1);
    EXPECT_TRUE(f.listener.events.empty());
}

TEST(ControlGrid, APressInTheHeaderReleasedInTheItemsReportsNothing) {
    // The header covers 10 to 30 on the form, so 15 is in the header and 80 in row 1: (80 - 10 -
    // 20) / 40 = 1.
    ListGrid f(10, {40, -1}, 20);
    Stylus::down(100, 15);
    f.show();
    Stylus::move(100, 80);
    f.show();
    Stylus::up(100, 80);
    f.show();
    Stylus::reset();
    // The press belongs to the region it began in: the move over row 1 does not select it, and the
    // release outside the header is no header click.
    EXPECT_TRUE(f.listener.events.empty());
    tap(100, 15);
    EXPECT_EQ(f.listener.events, (std::vector<std::string>{"header"}));
}

TEST(ControlGrid, HoldingTheActionKeyHalfASecondOpensTheContextAtTheCurrentRow) {
    ListGrid f;
    f.grid.set_current_row(1);
    f.listener.events.clear();
    // A shorter press: nothing.
    f.key_down(VK_RETURN);
    MessagePump::advance_and_dispatch(499);
    f.key_up(VK_RETURN);
    f.show();
    EXPECT_TRUE(f.listener.contexts.empty());
    // Held, with the key repeating: once, at 0.5 s.
    f.key_down(VK_RETURN);
    MessagePump::advance_and_dispatch(300);
    // A repeat arrives at 300. If it restarted the hold, the context would open at 800; it is
    // expected at 300 + 199 + 1 = 500.
    f.key_down(VK_RETURN);
    MessagePump::advance_and_dispatch(199);
    EXPECT_TRUE(f.listener.contexts.empty()) << "a repeat does not restart the hold";
    MessagePump::advance_and_dispatch(1);
    ASSERT_EQ(f.listener.contexts.size(), 1u);
    const GridItemRecord& r = f.listener.contexts[0];
    // The single selection's current cell has no column, so the record carries -1 and the point is
    // chosen without a cell: x is 10 + 42 = 52, y is 70, the middle of row 1.
    EXPECT_EQ(r.column, -1);
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(r.point.x, 10 + 210 / 5) << "no column: a fifth into the grid";
    EXPECT_EQ(r.point.y, 10 + 40 + 20) << "the row's centre";
    f.key_up(VK_RETURN);
}

TEST(ControlGrid, EscapeEndsAnEditUncommittedAndEnterCommitted) {
    ListGrid f;
    Journal journal;
    ProbeControl editor(f.grid.nested(), u"", journal, ConfigMode::Unconfigured);
    struct Case {
        UINT vk;
        bool committed;
    };
    for (Case c : {Case{VK_ESCAPE, false}, Case{VK_RETURN, true}}) {
        f.grid.begin_edit(editor, 1, 1);
        EXPECT_TRUE(editor.visible_flag());
        // Column 1 runs from 40 to 200 and row 1 from 40 to 80; begin_edit lays the editor over
        // that cell, in coordinates of the form.
        EXPECT_EQ(editor.position().x, 10 + 40);
        EXPECT_EQ(editor.position().y, 10 + 40);
        EXPECT_EQ(editor.size().cx, 160);
        EXPECT_EQ(editor.size().cy, 40);
        f.key_down(c.vk);
        EXPECT_FALSE(editor.visible_flag());
        EXPECT_EQ(f.grid.editor(), nullptr);
        EXPECT_EQ(f.grid.edit_row(), -1);
        // back() on an empty vector is undefined, so the test has to stop here if no end was
        // reported.
        ASSERT_FALSE(f.listener.edits.empty());
        EXPECT_EQ(f.listener.edits.back().row, 1);
        EXPECT_EQ(f.listener.edits.back().column, 1);
        EXPECT_EQ(f.listener.edits.back().committed, c.committed);
    }
    EXPECT_TRUE(f.listener.contexts.empty()) << "Enter in an edit is not a hold";
}

// A press elsewhere and a lost focus report the edit as committed, disabling the grid as
// uncommitted. The count must grow by exactly one each time, so an end reported twice, say for the
// press and again for a focus change, would fail.
TEST(ControlGrid, AnEditEndsWithAPressBesideItOrTheFocusOrTheEnabledState) {
    ListGrid f;
    Journal journal;
    ProbeControl editor(f.grid.nested(), u"", journal, ConfigMode::Unconfigured);
    Control other(f.form, u"other");
    f.grid.begin_edit(editor, 0, 1);
    tap(30, 80);
    ASSERT_EQ(f.listener.edits.size(), 1u);
    EXPECT_TRUE(f.listener.edits[0].committed) << "a press beside the editor";
    f.grid.begin_edit(editor, 0, 1);
    other.request_focus();
    ASSERT_EQ(f.listener.edits.size(), 2u);
    EXPECT_TRUE(f.listener.edits[1].committed) << "the focus went";
    f.grid.begin_edit(editor, 0, 1);
    f.grid.set_enabled(false);
    ASSERT_EQ(f.listener.edits.size(), 3u);
    EXPECT_FALSE(f.listener.edits[2].committed) << "disabled";
}

TEST(ControlGrid, ScrollRequestsMoveThreeRowsAStep) {
    ListGrid f(20);
    // Puts the hover on row 0, as (30 - 10) / 40 = 0. The scroll below must move it without
    // another mouse message: the same point then lies over row 6.
    SendMessageW(f.form.window(), WM_MOUSEMOVE, 0, MAKELPARAM(100, 30));
    // Negative steps go down the rows: -2 moves 2 * 3 = 6.
    f.grid.painter().on_pointer_event(POINT{100, 30}, -2);
    EXPECT_EQ(f.grid.first_row(), 6);
    EXPECT_EQ(f.grid.hover_row(), 6);
    f.grid.painter().on_pointer_event(POINT{100, 30}, 1);
    EXPECT_EQ(f.grid.first_row(), 3);
    // This asks for 300 rows more; the first row stops at 20 - 2 = 18, where the last page starts.
    f.grid.painter().on_pointer_event(POINT{100, 30}, -100);
    EXPECT_EQ(f.grid.first_row(), 18) << "held by the bar's range";
}

TEST(ControlGridDeathTest, AColumnChangeWithoutRefreshEndsTheProgramAtThePaint) {
    // Forked, so the child writes its log into this test's device.
    GTEST_FLAG_SET(death_test_style, "fast");
    ListGrid f;
    // The grid still holds what it laid out for two columns at its last refresh(), while
    // column_count() now answers 3.
    f.grid.widths().push_back(-1);
    // The block runs in the forked child, which must end with the Gluck exit code; show() runs the
    // pump so that the requested paint happens there. The parent goes on and reads the log.
    EXPECT_EXIT(
        {
            f.grid.repaint();
            f.show();
        },
        testing::ExitedWithCode(tess::kGluckExitCode), "");
    std::u16string log = f.skin.device.log();
    EXPECT_NE(log.find(u"Gluck: Number of items in grid list had changed, but no refresh was "
                       u"called @ ControlGrid::Painter::paint"),
              std::u16string::npos);
}

TEST(ControlGrid, DescribesTheRowsOnView) {
    ListGrid f;
    f.grid.set_current_row(2);  // scrolls to rows 1 and 2
    Description d = describe_control(f.grid, false);
    EXPECT_EQ(d["class"], "TestGrid");
    EXPECT_EQ(d["first_row"], 1);
    EXPECT_EQ(d["row_count"], 10);
    // Row 3 starts at 10 + 80 = 90 on the form and shows 20 of its 40 pixels, yet is described
    // with its full height. The array counts from the first visible row, so the selected row 2 is
    // at index 1.
    ASSERT_EQ(d["rows"].size(), 3u) << "the third is partly on view";
    EXPECT_EQ(d["rows"][0]["rect"], (nlohmann::json{10, 10, 200, 40}));
    EXPECT_EQ(d["rows"][0]["cells"], (nlohmann::json{"r1c0", "r1c1"}));
    EXPECT_EQ(d["rows"][0]["selected"], false);
    EXPECT_EQ(d["rows"][1]["selected"], true);
    EXPECT_EQ(d["rows"][2]["rect"], (nlohmann::json{10, 90, 200, 40}));
}

TEST(ControlGrid, PaintsTheRowsOnViewInTheirLooks) {
    ListGrid f;
    f.grid.set_current_row(0);
    // 70 on the form is 60 into the grid, and 60 / 40 = 1 makes row 1 the hover row.
    SendMessageW(f.form.window(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 70));
    f.show();
    EXPECT_EQ(f.pixel(12, 12), kBlue) << "the selected row";
    EXPECT_EQ(f.pixel(12, 52), kGrey) << "the hover row";
    EXPECT_EQ(f.pixel(12, 92), kWhite) << "a plain row, cut by the painter";
    EXPECT_EQ(f.pixel(215, 50), kGrey) << "the vertical bar's space";
    std::filesystem::create_directories(TESS_BINARY_DIR "/screens");
    EXPECT_TRUE(device::Screen::current()->screenshot(TESS_BINARY_DIR "/screens/grid.png"));
}

TEST(ControlGrid, AFormWithALabelAPictureAndAGridOnTheScreen) {
    // Written beside the build for a person to look at.
    GridForm f(u"Showcase");
    TestGrid layouts(f.form, u"layouts", 8, {40, -1});
    layouts.request_focus();
    layouts.set_current_row(1);
    f.show();
    Description d = describe_form(f.form);
    ASSERT_EQ(d["controls"].size(), 3u);
    EXPECT_EQ(d["controls"][0]["class"], "ControlFrame");
    EXPECT_NE(d["controls"][0]["text"].get<std::string>().find('\n'), std::string::npos)
        << "wrapped";
    EXPECT_EQ(d["controls"][2]["rows"][1]["selected"], true);
    EXPECT_EQ(f.pixel(180, 25), kRed) << "the picture";
    EXPECT_EQ(f.pixel(14, 110), kBlue) << "the selected row";
    EXPECT_EQ(f.pixel(10, 110), kWhite) << "the grid's margin";
    std::filesystem::create_directories(TESS_BINARY_DIR "/screens");
    EXPECT_TRUE(device::Screen::current()->screenshot(TESS_BINARY_DIR "/screens/showcase.png"));
}

TEST(ControlGrid, OtherKeysGoToTheEditor) {
    ListGrid f;
    Journal journal;
    ProbeControl editor(f.grid.nested(), u"", journal, ConfigMode::Unconfigured);
    f.grid.begin_edit(editor, 0, 1);
    // Drops what building and opening the editor noted, so the search below looks only at what the
    // key caused.
    journal.clear();
    f.key_down(VK_DOWN);
    EXPECT_EQ(f.grid.current_row(), -1) << "not the grid's selection";
    EXPECT_NE(std::find_if(journal.begin(), journal.end(),
                           [](const std::string& s) { return s.find("key_down") != s.npos; }),
              journal.end());
}

TEST(ControlGrid, EnsureColumnVisibleBringsBothEdgesIn) {
    GridForm f;
    TestGrid grid(f.form, u"list", 10, {150, -1, 100});  // bounds 0, 150, 150, 250 in 200
    // The view is 200 wide, so column 2, from 150 to 250, needs the offset 250 - 200 = 50.
    grid.ensure_column_visible(2);
    EXPECT_EQ(grid.horizontal_offset(), 50) << "the right edge in";
    // Column 1 got no width and lies at 150, inside the view of 50 to 250.
    grid.ensure_column_visible(1);
    EXPECT_EQ(grid.horizontal_offset(), 50) << "already in";
    grid.ensure_column_visible(0);
    EXPECT_EQ(grid.horizontal_offset(), 0) << "the left edge in";
    // The valid columns are 0 to 2; the column count itself is ignored and the offset stays.
    grid.ensure_column_visible(3);
    EXPECT_EQ(grid.horizontal_offset(), 0) << "no such column";
}
