// A vertical or horizontal scroll bar: an integer range, a page (the part
// of the range seen at once) and a position, shown by five skinned parts
// inside a panel: the two arrows at the ends, the track whose length is
// the page's share of the range, and the two spaces beside the track. The
// program sets the range and the page; the user moves the position, and
// the container hears every change (hook 12) with the bar as sender.
//
// Every change keeps min <= max, 0 <= page <= max - min and
// min <= position <= max - page; nothing out of range is ever reported.
#pragma once

#include <memory>

#include "skin/controls/panel/ControlPanel.h"
#include "skin/controls/scrollbar/ControlScrollButton.h"

namespace tess::skin {

class ControlScrollBar : public ControlPanel {
  public:
    ControlScrollBar(FormBase& container, const std::u16string& name,
                     ConfigMode mode = ConfigMode::Form);
    ~ControlScrollBar() override;

    void set_rect(POINT position, SIZE size) override;
    void reload_properties() override;
    // "value" (the position), "min", "max" and "page" besides the parts.
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

    // The notification the bar sends when its position changed.
    virtual void on_position_changed();
    using ControlPanel::on_position_changed;

    void set_range(int min, int max);
    void set_page(int page);
    // Normalises and stores; a change tells the container and lays the
    // parts out again, as `forced` does without a change.
    void set_position(int position, bool forced = false);
    int position() const { return position_; }
    int page() const { return page_; }
    int min() const { return min_; }
    int max() const { return max_; }
    int line() const { return line_; }
    bool vertical() const { return vertical_; }
    // The control's place, which the scroll position hides by its name.
    POINT origin() const { return Control::position(); }

    SIZE min_arrow_size() const { return min_arrow_size_; }
    SIZE max_arrow_size() const { return max_arrow_size_; }
    SIZE track_size() const { return track_size_; }
    ControlScrollButton& part(ScrollPart which) const;
    // The track picture's border along the axis: the part of the bar's
    // length the track never gives to its travel.
    int track_border() const;

  private:
    void read_bar_properties();
    void lay_out();

    int min_ = 0;
    int max_ = 0;
    int page_ = 1;
    int line_ = 1;
    int position_ = 0;
    bool vertical_ = false;
    SIZE min_arrow_size_{0, 0};
    SIZE max_arrow_size_{0, 0};
    SIZE track_size_{0, 0};
    std::unique_ptr<ControlScrollButton> parts_[5];
};

}  // namespace tess::skin
