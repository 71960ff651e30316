/*
 * Decides which scroll bars a content needs, gives the content the area they leave and places the
 * bars around it. fit_content() stores the content's position and area; place_scroll_bars() works
 * only from these and the lengths read from the skin, so it has to run after fit_content() has
 * changed the area. Neither sets the range or position of a bar.
 */
#include "skin/controls/scrollpanel/ControlScrollPanel.h"

namespace tess::skin {

ControlScrollPanel::ControlScrollPanel(FormBase& container, const std::u16string& name,
                                       ConfigMode mode)
    : ControlPanel(container, name, mode),
      vertical_bar_(nested(), get_string(u"KindScroll", u""), ConfigMode::Kind),
      horizontal_bar_(nested(), get_string(u"KindHScroll", u""), ConfigMode::Kind) {
    vertical_bar_.set_focusable(false);
    horizontal_bar_.set_focusable(false);
    read_panel_properties();
}

void ControlScrollPanel::read_panel_properties() {
    scroll_width_ = get_length(u"ScrollWidth", 0);
    // This length and the two max borders fall back on a value read just before them, so the order
    // of the reads matters.
    scroll_height_ = get_length(u"ScrollHeight", scroll_width_);
    border_min_ = get_point(u"BorderMin", POINT{0, 0});
    border_max_ = get_point(u"BorderMax", border_min_);
    scroll_border_min_ = get_point(u"ScrollBorderMin", POINT{0, 0});
    scroll_border_max_ = get_point(u"ScrollBorderMax", scroll_border_min_);
}

void ControlScrollPanel::reload_properties() {
    ControlPanel::reload_properties();
    read_panel_properties();
}

void ControlScrollPanel::fit_content(Control& content, SIZE content_size) {
    POINT at = position();
    content_position_ = {at.x + border_min_.x, at.y + border_min_.y};
    content_area_ = {size().cx - border_min_.x - border_max_.x,
                     size().cy - border_min_.y - border_max_.y};
    int bar_width = scroll_border_min_.x + scroll_border_max_.x + scroll_width_;
    int bar_height = scroll_border_min_.y + scroll_border_max_.y + scroll_height_;
    bool vertical = content_size.cy > content_area_.cy;
    if (vertical) {
        content_area_.cx -= bar_width;
    }
    // Compared with the area as already narrowed: a 96 x 57 content in 96 x 56 first gets the
    // vertical bar, and at a width of 84 it then needs the horizontal one too.
    bool horizontal = content_size.cx > content_area_.cx;
    if (horizontal) {
        content_area_.cy -= bar_height;
    }
    // Only the horizontal bar lowers the area, so this adds the vertical bar
    // to a horizontal one that is already there: nothing left to re-check.
    if (!vertical && content_size.cy > content_area_.cy) {
        // A 97 x 50 content fits a height of 56, but not the 44 left above the horizontal bar.
        vertical = true;
        content_area_.cx -= bar_width;
    }
    content.set_rect(content_position_, content_area_);
    vertical_bar_.set_visible(vertical);
    horizontal_bar_.set_visible(horizontal);
}

void ControlScrollPanel::place_scroll_bars() {
    POINT a = content_position_;
    SIZE s = content_area_;
    vertical_bar_.set_rect({a.x + s.cx + scroll_border_min_.x, a.y + scroll_border_min_.y},
                           {scroll_width_, s.cy - scroll_border_min_.y - scroll_border_max_.y});
    horizontal_bar_.set_rect({a.x + scroll_border_min_.x, a.y + s.cy + scroll_border_min_.y},
                             {s.cx - scroll_border_min_.x - scroll_border_max_.x, scroll_height_});
}

}  // namespace tess::skin
