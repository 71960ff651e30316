/*
 * Shows one text of a list and steps through it with two repeat buttons. Taps and keys both end as
 * clicks of the nested buttons, which on_click() turns into a step or into the chooser's own
 * click. A step runs update(), which repairs the index, the caption and the arrows; an owner that
 * changes the items, the index or the cyclic flag has to call it too.
 */
#include "skin/controls/chooser/ControlChooser.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/device/Utf.h"
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

ControlChooser::ControlChooser(FormBase& container, const std::u16string& name, ConfigMode mode)
    : ControlPanel(container, name, mode),
      left_(nested(), u"btnLeft"),
      right_(nested(), u"btnRight"),
      item_(nested(), u"btnItem") {
    left_.set_focusable(false);
    right_.set_focusable(false);
    item_.set_focusable(false);
}

void ControlChooser::update() {
    int n = static_cast<int>(std::min<size_t>(items.size(), 0x7FFFFFFF));
    if (n > 0) {
        // A C++ remainder keeps the sign of the dividend, so n is added and the remainder taken
        // again: -7 in 3 items gives -1, then 2.
        index_ = cyclic_ ? ((index_ % n) + n) % n : std::clamp(index_, 0, n - 1);
        item_.set_text(items[static_cast<size_t>(index_)]);
    } else {
        index_ = 0;
        item_.set_text(u"");
    }
    bool wraps = cyclic_ && n > 0;
    left_.set_enabled(index_ >= 1 || wraps);
    // In an empty list n - 1 is -1, so index 0 disables this arrow as well.
    right_.set_enabled(index_ < n - 1 || wraps);
}

void ControlChooser::step(int delta, const ControlRepeatButton& arrow) {
    // Far from the ends of int: update() brings it back into the list.
    index_ = std::clamp(index_, -0x3FFFFFFF, 0x3FFFFFFF) + delta;
    update();
    if (!arrow.repeating()) {
        container().on_changed(this, EventArg());
    }
}

int ControlChooser::on_click(Control* sender, EventArg arg) {
    if (sender == &left_) {
        step(-1, left_);
        return 0;
    }
    if (sender == &right_) {
        step(1, right_);
        return 0;
    }
    if (sender == &item_) {
        return container().on_click(this, arg);
    }
    return ControlPanel::on_click(sender, arg);
}

ControlButtonBase* ControlChooser::button_for_key(int code) {
    switch (code) {
        case key::kLeft:
            return &left_;
        case key::kRight:
            return &right_;
        case key::kReturn:
            return &item_;
        default:
            return nullptr;
    }
}

bool ControlChooser::on_key_down(int code) {
    ControlButtonBase* button = button_for_key(code);
    if (button == nullptr || !is_enabled()) {
        return false;
    }
    button->set_pressed(true);
    return true;
}

// Does not ask whether the chooser is enabled, so a button pressed before it was disabled can
// still be released.
bool ControlChooser::on_key_up(int code) {
    ControlButtonBase* button = button_for_key(code);
    if (button == nullptr) {
        return false;
    }
    button->set_pressed(false);
    return true;
}

// A key may still be down when the focus goes, and its release may not arrive here. Releasing the
// buttons keeps none of them pressed; a pressed one clicks, so an arrow still steps.
void ControlChooser::on_focus_lost() {
    ControlPanel::on_focus_lost();
    left_.set_pressed(false);
    right_.set_pressed(false);
    item_.set_pressed(false);
}

void ControlChooser::describe(nlohmann::ordered_json& out, bool with_focus) const {
    ControlPanel::describe(out, with_focus);
    out["index"] = index_;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::u16string& text : items) {
        list.push_back(platform::to_utf8(text));
    }
    out["items"] = list;
}

}  // namespace tess::skin
