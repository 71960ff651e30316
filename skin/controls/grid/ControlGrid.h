// Rows of cells under an optional header, scrolled vertically by whole rows
// and horizontally by pixels, with a hover cell and a selection kept by its
// model (GridModel). The grid paints no cell itself: a derived class
// paints each cell and header, provides the model (with GridSingleSelection
// for a single current row) and the columns' widths, and calls refresh()
// whenever its numbers of rows or columns change, also once it is built.
//
// The grid is a scroll panel: its first visible row is the vertical bar's
// position and its horizontal offset the horizontal bar's, never stored
// twice. An inner control, the Painter, fills the content area and turns
// the stylus into cells; the grid handles the keys, the half-second hold
// of the action key (a context press on the current cell) and an in-place
// editor while a cell is edited.
#pragma once

#include <memory>
#include <vector>

#include "common/scheduler/Timer.h"
#include "skin/controls/button/StateLook.h"
#include "skin/controls/grid/GridGeometry.h"
#include "skin/controls/grid/GridModel.h"
#include "skin/controls/grid/GridRecords.h"
#include "skin/controls/scrollpanel/ControlScrollPanel.h"

namespace tess::skin {

class ControlGrid : public ControlScrollPanel, public virtual GridModel, private TimerListener {
  public:
    class Painter;

    ControlGrid(FormBase& container, const std::u16string& name,
                ConfigMode mode = ConfigMode::Form);
    ~ControlGrid() override;

    // Control slots.
    void on_focus_lost() override;
    void on_enabled_changed(bool enabled) override;
    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    void on_left_down(POINT point, bool double_click) override;
    bool on_key_down(int code) override;
    bool on_key_up(int code) override;
    using Control::on_timer;
    void set_rect(POINT position, SIZE size) override;
    void reload_properties() override;
    // The scroll bars moved: the cells did.
    int on_position_changed(Control* sender, EventArg arg) override;
    // "first_row", "row_count" and the "rows" on view with their
    // rectangles, cells' texts and selection, besides the panel's.
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

    // What a derived grid overrides, in slot order.
    virtual void paint_cell(int column, int row, ClipCanvas& canvas, POINT position, SIZE size,
                            bool selected, bool hover) = 0;
    virtual void paint_header(int column, ClipCanvas& canvas, POINT position, SIZE size);
    using EventHooks::on_edit_end;
    using EventHooks::on_header_click;
    using EventHooks::on_header_context;
    using EventHooks::on_item_click;
    using EventHooks::on_item_context;
    virtual void on_item_click(const GridItemRecord& record);
    virtual void on_item_context(const GridItemRecord& record);
    virtual void on_header_click(const GridHeaderRecord& record);
    virtual void on_header_context(const GridHeaderRecord& record);
    virtual void on_edit_end(const GridEditEnd& record);
    virtual void on_cell_button(const GridItemRecord& record);
    virtual int cell_button_width(int row) const;
    virtual int item_height() const;
    virtual int header_height() const;
    virtual int column_width(int column) const;
    virtual const StateLook& item_look(bool selected, bool hover) const;
    virtual void open_context_menu_at_current();

    // The model's calls on the grid.
    void selection_changed() override;
    void hover_changed() override;
    void ensure_column_visible(int column) override;
    void ensure_row_visible(int row) override;

    // Lays the grid out again and repaints.
    void refresh();

    // Puts `editor` (a control of the nested container) over the cell
    // until the edit ends; an edit under way ends committed first.
    void begin_edit(Control& editor, int row, int column);
    // Hides and forgets the editor and tells on_edit_end; nothing
    // without an edit.
    void end_edit(bool committed);
    Control* editor() const { return editor_; }
    int edit_row() const { return edit_row_; }
    int edit_column() const { return edit_column_; }

    int first_row() const;
    int horizontal_offset() const;
    const std::vector<int>& column_bounds() const { return column_bounds_; }
    Painter& painter() const { return *painter_; }
    const Timer& hold_timer() const { return hold_timer_; }
    POINT cell_border_min() const { return cell_border_min_; }
    POINT cell_border_max() const { return cell_border_max_; }
    const StateLook& header_look() const { return look_header_; }

  private:
    void read_grid_properties();
    void lay_out();
    void place_editor();
    void on_timer(Timer& timer) override;
    // The cell's rectangle in form coordinates (also for cells out of view).
    RECT cell_rect(int column, int row) const;
    GridView view() const;
    // The bar of the rows and that of the pixels, whichever the const
    // member asks.
    const ControlScrollBar& rows_bar() const;
    const ControlScrollBar& pixels_bar() const;

    Picture background_normal_;
    Picture background_highlighted_;
    Picture background_disabled_;
    int item_height_ = 40;
    Control* editor_ = nullptr;
    std::vector<int> column_bounds_;
    int edit_row_ = -1;
    int edit_column_ = -1;
    Timer hold_timer_;
    StateLook look_item_normal_;
    StateLook look_item_selection_;
    StateLook look_item_highlight_;
    StateLook look_item_selection_highlight_;
    StateLook look_header_;
    std::unique_ptr<Painter> painter_;
    POINT cell_border_min_{0, 0};
    POINT cell_border_max_{0, 0};
};

// The inner control that fills the grid's content area: it draws the
// header and the rows on view and turns the stylus into cells, regions
// and the grid's notifications. It remembers where a press began (header,
// items or none) and whether a context press is under way.
class ControlGrid::Painter : public Control {
  public:
    explicit Painter(ControlGrid& grid);

    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    void on_pointer_moved(POINT point) override;
    void on_pointer_left() override;
    void on_left_down(POINT point, bool double_click) override;
    void on_left_up(POINT point) override;
    void on_right_down(POINT point, bool double_click) override;
    void on_right_up(POINT point) override;
    // A scroll request of `value` steps: three rows a step, up for more.
    void on_pointer_event(POINT point, int value) override;

    GridRegion press_region() const { return press_region_; }
    bool context_pressed() const { return context_pressed_; }

  private:
    // The point relative to the painter's top-left.
    POINT local(POINT point) const;
    GridRegion region_at(POINT point) const;
    GridHit hit_at(POINT point) const;
    GridItemRecord item_record(const GridHit& hit, POINT point) const;
    GridHeaderRecord header_record(const GridHit& hit, POINT point) const;
    bool in_cell_button(const GridHit& hit) const;
    // Below the last row the items region has no row to tell of.
    bool is_row(const GridHit& hit) const;
    void update_hover(POINT point);

    ControlGrid& grid_;
    GridRegion press_region_ = GridRegion::None;
    bool context_pressed_ = false;
};

}  // namespace tess::skin
