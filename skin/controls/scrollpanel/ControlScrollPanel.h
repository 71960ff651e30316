// A panel that lays out one content control and shows a vertical and a
// horizontal scroll bar beside it, each only when the content does not fit.
// The owner (the grid) tells it the content's size; the bars' ranges and
// positions are the owner's, and their changes reach this panel first.
#pragma once

#include "skin/controls/panel/ControlPanel.h"
#include "skin/controls/scrollbar/ControlScrollBar.h"

namespace tess::skin {

class ControlScrollPanel : public ControlPanel {
  public:
    ControlScrollPanel(FormBase& container, const std::u16string& name,
                       ConfigMode mode = ConfigMode::Form);

    void reload_properties() override;

    // Gives the content the area left beside the bars it needs and shows
    // exactly those bars. Call it when the content's size or the panel's
    // rectangle changes.
    void fit_content(Control& content, SIZE content_size);
    // Gives both bars their rectangles beside the content area.
    void place_scroll_bars();

    ControlScrollBar& vertical_bar() { return vertical_bar_; }
    ControlScrollBar& horizontal_bar() { return horizontal_bar_; }
    // (position, size) of the content.
    POINT content_position() const { return content_position_; }
    SIZE content_area() const { return content_area_; }
    int scroll_width() const { return scroll_width_; }
    int scroll_height() const { return scroll_height_; }

  private:
    void read_panel_properties();

    POINT content_position_{0, 0};
    SIZE content_area_{0, 0};
    int scroll_width_ = 0;
    int scroll_height_ = 0;
    POINT border_min_{0, 0};
    POINT border_max_{0, 0};
    POINT scroll_border_min_{0, 0};
    POINT scroll_border_max_{0, 0};
    ControlScrollBar vertical_bar_;
    ControlScrollBar horizontal_bar_;
};

}  // namespace tess::skin
