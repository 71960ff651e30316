/*
 * Turns a scrolling panel into a grid: it works out column bounds and scroll ranges, maps cells to
 * rectangles, runs the in-place editor and hands events to the container. lay_out is the centre of
 * it and refills column_bounds_, on which cell_rect, ensure_column_visible and describe rely, so a
 * changed count, width or height needs refresh. The vertical bar counts rows and the horizontal
 * one pixels. The editor is a control the grid does not own; editor_ is set exactly while a cell
 * is being edited and decides where keys go.
 */
#include "skin/controls/grid/ControlGrid.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/images/DrawPicture.h"
#include "platform/device/Utf.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

namespace {

// How long the action key is held for a context press on the current cell.
constexpr double kHoldSeconds = 0.5;

}  // namespace

// No layout happens here; the first set_rect or refresh does it.
ControlGrid::ControlGrid(FormBase& container, const std::u16string& name, ConfigMode mode)
    : ControlScrollPanel(container, name, mode),
      hold_timer_(*this),
      painter_(std::make_unique<Painter>(*this)) {
    read_grid_properties();
}

// The painter and an editor leave the nested container while the grid is
// whole.
ControlGrid::~ControlGrid() {
    hold_timer_.stop();
    painter_.reset();
}

// Each look falls back part by part on one read before it, so the order of the assignments
// matters. If the skin gives ItemNormal in full and just a colour for ItemSelection, a selected
// cell under the pointer has the selection's colour with the normal picture and font.
void ControlGrid::read_grid_properties() {
    item_height_ = get_length(u"ItemHeight", 40);
    cell_border_min_ = get_point(u"BorderMin", POINT{0, 0});
    cell_border_max_ = get_point(u"BorderMax", cell_border_min_);
    auto look = [this](const char16_t* name, const StateLook& fallback) {
        StateLook l;
        l.picture = get_picture(name, fallback.picture);
        l.font = get_font(name, fallback.font);
        l.color = get_color(name, fallback.color);
        return l;
    };
    look_item_normal_ = look(u"ItemNormal", StateLook{});
    look_item_selection_ = look(u"ItemSelection", look_item_normal_);
    look_item_highlight_ = look(u"ItemHighlight", look_item_normal_);
    look_item_selection_highlight_ = look(u"ItemSelectionHighlight", look_item_selection_);
    look_header_ = look(u"HeaderNormal", look_item_normal_);
    background_normal_ = get_picture(u"Normal", Picture());
    background_highlighted_ = get_picture(u"Highlighted", background_normal_);
    background_disabled_ = get_picture(u"Disabled", background_normal_);
}

void ControlGrid::reload_properties() {
    ControlScrollPanel::reload_properties();
    read_grid_properties();
    refresh();
}

// The bar's accessor is not const; the cast lets const methods read the position and page through
// it.
const ControlScrollBar& ControlGrid::rows_bar() const {
    return const_cast<ControlGrid*>(this)->vertical_bar();
}

const ControlScrollBar& ControlGrid::pixels_bar() const {
    return const_cast<ControlGrid*>(this)->horizontal_bar();
}

int ControlGrid::first_row() const {
    return rows_bar().position();
}

int ControlGrid::horizontal_offset() const {
    return pixels_bar().position();
}

GridView ControlGrid::view() const {
    return GridView{first_row(),     row_count(),   horizontal_offset(),
                    header_height(), item_height(), static_cast<int>(painter_->size().cy)};
}

void ControlGrid::set_rect(POINT position, SIZE size) {
    ControlScrollPanel::set_rect(position, size);
    lay_out();
}

void ControlGrid::refresh() {
    lay_out();
    repaint();
}

void ControlGrid::lay_out() {
    int rows = row_count();
    int columns = std::max(0, column_count());
    int item = item_height();
    int header = header_height();
    std::vector<int> widths;
    widths.reserve(static_cast<size_t>(columns));
    long long fixed = 0;
    for (int c = 0; c < columns; ++c) {
        widths.push_back(column_width(c));
        // A negative width, such as the default -1 of column_width, adds nothing to the fixed sum
        // but reaches column_bounds unchanged.
        fixed += std::max(0, widths.back());
    }
    // Computed in 64 bits and then capped at 2^30, because rows times height can pass the range of
    // an int: 100 million rows of 40 pixels make 4,000,000,000.
    long long height = header + static_cast<long long>(item) * std::max(0, rows);
    auto clamp = [](long long v) { return static_cast<LONG>(std::min<long long>(v, 1 << 30)); };
    // The painter's size is read after this call, so the bounds and pages follow whatever size it
    // leaves.
    fit_content(*painter_, SIZE{clamp(fixed), clamp(height)});
    SIZE area = painter_->size();
    column_bounds_ = skin::column_bounds(widths, area.cx);
    // Guards the division below; with an item height of zero the bars keep their former ranges.
    if (item > 0) {
        vertical_bar().set_range(0, std::max(0, rows));
        // The page counts whole rows: an area of 290 with a header of 20 leaves 270, which is 6
        // rows of 40, and the partly visible seventh does not count.
        vertical_bar().set_page(std::max(0, static_cast<int>(area.cy) - header) / item);
        horizontal_bar().set_range(0, column_bounds_.back());
        horizontal_bar().set_page(area.cx);
    }
    place_scroll_bars();
    if (editor_ != nullptr) {
        place_editor();
    }
}

// An unknown column, such as -1, gives a rectangle of zero width whose top and bottom are still
// right. With a header of 20, items of 40 and first row 5, row 7 starts 100 below the painter's
// top. Nothing is clipped, so rows scrolled away lie above the painter.
RECT ControlGrid::cell_rect(int column, int row) const {
    POINT at = painter_->position();
    int left = at.x - horizontal_offset();
    int width = 0;
    if (column >= 0 && static_cast<size_t>(column) + 1 < column_bounds_.size()) {
        left += column_bounds_[static_cast<size_t>(column)];
        width = column_bounds_[static_cast<size_t>(column) + 1] -
                column_bounds_[static_cast<size_t>(column)];
    }
    int top = at.y + header_height() + (row - first_row()) * item_height();
    return RECT{left, top, left + width, top + item_height()};
}

// Cuts the editor at the painter's right and bottom edges: a cell 80 wide that starts at 250 in an
// area of 300 gets 50. A cell wholly beyond an edge gets 0, not a negative size.
void ControlGrid::place_editor() {
    RECT cell = cell_rect(edit_column_, edit_row_);
    POINT at = painter_->position();
    SIZE area = painter_->size();
    int width = std::max(0, std::min(static_cast<int>(area.cx - (cell.left - at.x)),
                                     static_cast<int>(cell.right - cell.left)));
    int height =
        std::max(0, std::min(item_height(), static_cast<int>(area.cy - (cell.top - at.y))));
    editor_->set_rect(POINT{cell.left, cell.top}, SIZE{width, height});
    editor_->set_visible(true);
}

void ControlGrid::paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) {
    const Picture& background = !is_enabled()    ? background_disabled_
                                : pointer_over() ? background_highlighted_
                                                 : background_normal_;
    drawPicture(background, canvas, position(), size());
    ControlScrollPanel::paint(canvas, clip_origin, clip_size);
}

int ControlGrid::on_position_changed(Control*, EventArg) {
    repaint();
    return 0;
}

void ControlGrid::paint_header(int, ClipCanvas&, POINT, SIZE) {}

void ControlGrid::on_item_click(const GridItemRecord& record) {
    container().on_item_click(this, EventArg(record));
}

void ControlGrid::on_item_context(const GridItemRecord& record) {
    container().on_item_context(this, EventArg(record));
}

void ControlGrid::on_header_click(const GridHeaderRecord& record) {
    container().on_header_click(this, EventArg(record));
}

void ControlGrid::on_header_context(const GridHeaderRecord& record) {
    container().on_header_context(this, EventArg(record));
}

void ControlGrid::on_edit_end(const GridEditEnd& record) {
    container().on_edit_end(this, EventArg(record));
}

void ControlGrid::on_cell_button(const GridItemRecord&) {}

int ControlGrid::cell_button_width(int) const {
    return 0;
}

int ControlGrid::item_height() const {
    return item_height_;
}

int ControlGrid::header_height() const {
    return 0;
}

int ControlGrid::column_width(int) const {
    return -1;
}

const StateLook& ControlGrid::item_look(bool selected, bool hover) const {
    if (selected && hover) {
        return look_item_selection_highlight_;
    }
    if (selected) {
        return look_item_selection_;
    }
    return hover ? look_item_highlight_ : look_item_normal_;
}

// Without a current cell the menu opens a fifth of the way into the control, at (40, 60) for a 200
// x 300 grid at the origin; otherwise it opens at the cell's centre. Column and row are decided
// separately.
void ControlGrid::open_context_menu_at_current() {
    GridCell cell = current_cell();
    RECT r = cell_rect(cell.column, cell.row);
    int x = cell.column == -1 ? position().x + size().cx / 5 : r.left + (r.right - r.left) / 2;
    int y = cell.row == -1 ? position().y + size().cy / 5 : r.top + (r.bottom - r.top) / 2;
    on_item_context(GridItemRecord{cell.column, cell.row, {0, 0}, {x, y}, 0});
}

void ControlGrid::selection_changed() {
    container().on_changed(this, EventArg());
    repaint();
}

void ControlGrid::hover_changed() {
    container().on_event20(this, EventArg());
    repaint();
}

// Scrolls no further than needed. With first row 5 and a page of 7, rows 5 to 11 are in view; row
// 12 sets the position to 12 - 7 + 1 = 6 and becomes the last row, while row 3 becomes the first.
void ControlGrid::ensure_row_visible(int row) {
    int first = first_row();
    int page = rows_bar().page();
    if (row < first) {
        vertical_bar().set_position(row);
    } else if (row >= first + page) {
        vertical_bar().set_position(row - page + 1);
    }
}

void ControlGrid::ensure_column_visible(int column) {
    if (column < 0 || static_cast<size_t>(column) + 1 >= column_bounds_.size()) {
        return;
    }
    int offset = horizontal_offset();
    int width = painter_->size().cx;
    int left = column_bounds_[static_cast<size_t>(column)];
    int right = column_bounds_[static_cast<size_t>(column) + 1];
    if (right - offset > width) {
        offset = right - width;
    }
    // Checked after the right edge so that the left one wins for a column wider than the view: for
    // a column from 150 to 300 in a width of 100, the offset goes to 200 and then back to 150.
    if (left - offset < 0) {
        offset = left;
    }
    horizontal_bar().set_position(offset);
}

bool ControlGrid::on_key_down(int code) {
    if (editor_ != nullptr) {
        if (code == key::kEscape || code == key::kReturn) {
            end_edit(code == key::kReturn);
            return true;
        }
        return ControlScrollPanel::on_key_down(code);
    }
    if (code == key::kReturn) {
        // A held key repeats its down event; starting again each time would keep pushing the half
        // second away.
        if (!hold_timer_.is_running()) {
            hold_timer_.start(kHoldSeconds);
        }
        return false;
    }
    if (code == key::kApps) {
        open_context_menu_at_current();
        return true;
    }
    if (on_key(code)) {
        // A key that on_key takes may have changed more than the selection, so the layout is
        // redone as well.
        refresh();
        return true;
    }
    return false;
}

bool ControlGrid::on_key_up(int code) {
    if (code == key::kReturn) {
        // Letting go early cancels the context press. This comes before the editor check, so the
        // release stops the timer even when editing has begun meanwhile.
        hold_timer_.stop();
    }
    return editor_ != nullptr ? ControlScrollPanel::on_key_up(code) : false;
}

void ControlGrid::on_timer(Timer&) {
    open_context_menu_at_current();
}

void ControlGrid::begin_edit(Control& editor, int row, int column) {
    // An edit in progress is committed first, while edit_row_ and edit_column_ still name its
    // cell.
    end_edit(true);
    editor_ = &editor;
    edit_row_ = row;
    edit_column_ = column;
    place_editor();
    // Keys the grid does not take while editing go to the editor.
    editor.request_focus();
    repaint();
}

// The record is filled and the edit state cleared before on_edit_end runs, so a handler that
// begins another edit or calls this again finds none in progress. Without an editor the call does
// nothing, which lets the other methods call it freely.
void ControlGrid::end_edit(bool committed) {
    if (editor_ == nullptr) {
        return;
    }
    editor_->set_visible(false);
    editor_ = nullptr;
    GridEditEnd record{edit_row_, edit_column_, committed};
    edit_row_ = edit_column_ = -1;
    on_edit_end(record);
    repaint();
}

void ControlGrid::on_left_down(POINT point, bool double_click) {
    // A press outside the editor commits the edit; one inside leaves it open and goes on to the
    // panel.
    if (editor_ != nullptr && !editor_->hit_test(point)) {
        end_edit(true);
    }
    ControlScrollPanel::on_left_down(point, double_click);
}

void ControlGrid::on_focus_lost() {
    end_edit(true);
    hold_timer_.stop();
    ControlScrollPanel::on_focus_lost();
}

void ControlGrid::on_enabled_changed(bool enabled) {
    if (!enabled) {
        // Disabling drops the edit instead of committing it. It comes before the base call, so a
        // focus loss after this point finds no editor left to commit.
        end_edit(false);
    }
    ControlScrollPanel::on_enabled_changed(enabled);
}

void ControlGrid::describe(nlohmann::ordered_json& out, bool with_focus) const {
    ControlScrollPanel::describe(out, with_focus);
    int rows = row_count();
    out["first_row"] = first_row();
    out["row_count"] = rows;
    auto list = nlohmann::ordered_json::array();
    // There is one bound more than there are columns. The smaller number guards against a column
    // count that has grown since the last layout.
    int columns = std::min(column_count(), static_cast<int>(column_bounds_.size()) - 1);
    int item = item_height();
    int room = painter_->size().cy;
    // Lists each row that starts above the painter's bottom, even a partly visible one: with a
    // room of 310, a header of 20 and items of 40, the eighth row starts at 300 and is included.
    // The check on item keeps a zero height from listing every row.
    for (int row = first_row();
         row < rows && item > 0 && header_height() + (row - first_row()) * item < room; ++row) {
        RECT r = cell_rect(-1, row);
        nlohmann::ordered_json entry;
        entry["rect"] = {painter_->position().x, r.top, painter_->size().cx, item};
        auto cells = nlohmann::ordered_json::array();
        for (int c = 0; c < columns; ++c) {
            cells.push_back(platform::to_utf8(cell_text(c, row)));
        }
        entry["cells"] = cells;
        // Column 0 speaks for the whole row; a grid without columns asks with -1.
        entry["selected"] = columns > 0 ? is_selected(0, row) : is_selected(-1, row);
        list.push_back(entry);
    }
    out["rows"] = list;
}

}  // namespace tess::skin
