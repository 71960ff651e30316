/*
 * Keeps the value a slider shows apart from the value the stylus asks for. Presses and drags go
 * through value_at() to request_value(), which only informs the container; value_ changes in
 * set_progress() alone. Dragging lasts from a single press to the release.
 */
#include "skin/controls/slider/ControlSliderBase.h"

#include <algorithm>

#include "skin/forms/FormBase.h"

namespace tess::skin {

ControlSliderBase::ControlSliderBase(FormBase& container, const std::u16string& name,
                                     ConfigMode mode)
    : Control(container, name, mode) {
    read_slider_properties();
}

void ControlSliderBase::read_slider_properties() {
    background_ = get_picture(u"Background", Picture());
    track_ = get_picture(u"Track", Picture());
    track_disabled_ = get_picture(u"TrackDisabled", Picture());
}

void ControlSliderBase::reload_properties() {
    Control::reload_properties();
    read_slider_properties();
}

void ControlSliderBase::set_progress(double value) {
    // A NaN is no value at all: it is taken as 0.
    double limited = value >= 0 ? std::min(value, 1.0) : 0.0;
    // Compared after limiting, so 1.5 on a bar already at 1 neither notifies nor repaints.
    if (limited == value_) {
        return;
    }
    // Stored first, since on_value_changed() passes value_ on.
    value_ = limited;
    on_value_changed();
    repaint();
}

void ControlSliderBase::request_value(double value) {
    container().on_value_requested(this, EventArg(value));
}

void ControlSliderBase::on_value_changed() {
    container().on_state_changed(this, EventArg(value_));
}

void ControlSliderBase::on_left_down(POINT point, bool double_click) {
    // A double click neither requests a value nor starts a drag.
    if (double_click) {
        return;
    }
    dragging_ = true;
    request_value(value_at(point));
}

void ControlSliderBase::on_pointer_moved(POINT point) {
    if (dragging_) {
        request_value(value_at(point));
    }
}

void ControlSliderBase::on_left_up(POINT) {
    dragging_ = false;
}

}  // namespace tess::skin
