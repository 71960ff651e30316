/*
 * Turns presses, timer ticks and moves on one part of a scroll bar into calls of the bar's
 * set_position. A press and the later ticks go through step(), which moves by a line or a page;
 * moves of a pressed track go through drag(), which sets the position outright. The button keeps
 * no position of its own but reads the bar's afresh for each step.
 */
#include "skin/controls/scrollbar/ControlScrollButton.h"

#include <algorithm>

#include "skin/controls/scrollbar/ControlScrollBar.h"

namespace tess::skin {

namespace {

// Ticks of a held part that pass before it steps again: the press steps,
// the sixth tick the next time.
constexpr int kTicksBeforeRepeat = 5;

}  // namespace

ControlScrollButton::ControlScrollButton(ControlScrollBar& bar, ScrollPart part,
                                         const std::u16string& kind)
    : ControlButton(bar.nested(), kind, ConfigMode::Kind), bar_(bar), part_(part) {
    set_focusable(false);
}

void ControlScrollButton::click(const ClickRecord&) {}

void ControlScrollButton::step() {
    switch (part_) {
        case ScrollPart::MinArrow:
            bar_.set_position(bar_.position() - bar_.line());
            break;
        case ScrollPart::MaxArrow:
            bar_.set_position(bar_.position() + bar_.line());
            break;
        case ScrollPart::SpaceBefore:
            bar_.set_position(bar_.position() - bar_.page());
            break;
        case ScrollPart::SpaceAfter:
            bar_.set_position(bar_.position() + bar_.page());
            break;
        case ScrollPart::Track:
            break;
    }
}

void ControlScrollButton::on_left_down(POINT point, bool double_click) {
    if (repeat_interval_ != 0) {
        // Set anew at each press, so a second press waits out the full delay again.
        countdown_ = kTicksBeforeRepeat;
        start_timer(repeat_interval_);
    }
    grab_offset_ = {point.x - Control::position().x, point.y - Control::position().y};
    step();
    ControlButton::on_left_down(point, double_click);
}

void ControlScrollButton::on_timer(int) {
    if (!is_pressed()) {
        return;
    }
    --countdown_;
    // The count goes on down while the part is disabled; only the step is held back.
    if (countdown_ < 0 && is_enabled()) {
        step();
    }
}

void ControlScrollButton::on_pointer_moved(POINT point) {
    ControlButton::on_pointer_moved(point);
    if (is_pressed() && part_ == ScrollPart::Track) {
        drag(point);
    }
}

void ControlScrollButton::drag(POINT point) {
    bool vertical = bar_.vertical();
    int a = vertical ? bar_.min_arrow_size().cy : bar_.min_arrow_size().cx;
    int b = vertical ? bar_.max_arrow_size().cy : bar_.max_arrow_size().cx;
    int length = vertical ? bar_.size().cy : bar_.size().cx;
    int start = vertical ? bar_.origin().y : bar_.origin().x;
    int new_start = vertical ? point.y - grab_offset_.y : point.x - grab_offset_.x;
    int travel = length - a - b - bar_.track_border();
    // With a length of 100, arrows of 10 and a border of 8, travel is 72, and a track start 36
    // past the min arrow gives 0.5. No travel gives 0 instead of a division by zero.
    double f = travel == 0 ? 0.0 : static_cast<double>(new_start - a - start) / travel;
    f = std::clamp(f, 0.0, 1.0);
    double range = static_cast<double>(bar_.max()) - bar_.min();
    // At f = 1 this asks for max itself; the bar lowers it to max - page, so 100 with a page of 10
    // ends at 90.
    bar_.set_position(bar_.min() + static_cast<int>(range * f));
}

void ControlScrollButton::on_left_up(POINT point) {
    stop_timer();
    ControlButton::on_left_up(point);
}

}  // namespace tess::skin
