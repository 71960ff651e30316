/*
 * Keeps raw control pointers sorted by z-order and drives the controls from that list: painting
 * walks it upwards, hit testing downwards, and focus movement sorts a filtered copy by tab order.
 * Layout flows from the skin's design size through anchor(), which runs when a control joins, when
 * the rectangle changes and at the end of a reload. A button press captures the control under the
 * pointer, which then gets the moves and releases until the last button is up. remove_control()
 * has to run before a control goes away, because focus, hover and capture are plain pointers to
 * listed controls.
 */
#include "skin/forms/FormBase.h"

#include <algorithm>

#include "skin/format/DeviceClass.h"
#include "skin/forms/Anchor.h"
#include "skin/forms/Control.h"
#include "skin/forms/ControlFactory.h"
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

namespace {

// Strict comparisons, so rectangles that merely touch do not overlap: a control at x 10 with width
// 20 ends at 30, and a clip starting at 30 leaves it out.
bool overlaps(const Control& c, POINT clip_origin, SIZE clip_size) {
    POINT p = c.position();
    SIZE s = c.size();
    return p.x < clip_origin.x + clip_size.cx && p.y < clip_origin.y + clip_size.cy &&
           p.x + s.cx > clip_origin.x && p.y + s.cy > clip_origin.y;
}

}  // namespace

FormBase::FormBase(TopForm* top, Properties* properties, const std::u16string& name,
                   ConfigMode mode, EventHooks* listener)
    : EventHooks(listener), mode_(mode), properties_(properties), top_(top) {
    if (mode == ConfigMode::Kind) {
        kind_name_ = name;
    } else {
        container_name_ = name;
    }
    // Reads through mode_, properties_ and container_name_, so it comes after they are set.
    // Current and design size are then equal until set_rect() is called.
    read_design_size();
    size_ = design_size_;
}

FormBase::~FormBase() {
    // Done in the body while every member still exists: a control being destroyed calls back into
    // remove_control(), which uses the list and the focus pointers.
    destroy_auto_controls();
}

bool FormBase::skin_form() const {
    return mode_ == ConfigMode::Form && properties_ != nullptr && !container_name_.empty();
}

void FormBase::read_design_size() {
    design_size_ = SIZE{0, 0};
    if (!skin_form()) {
        return;
    }
    POINT size = get_form_point(u"Size", POINT{0, 0});
    if (is_smartphone()) {
        size = get_form_point(u"SizeNoButtons", size);
    }
    design_size_ = SIZE{size.x, size.y};
}

void FormBase::create_auto_controls() {
    if (!skin_form()) {
        return;
    }
    int count = properties_->auto_control_count(container_name_);
    for (int i = 0; i < count; ++i) {
        auto [name, class_name] = properties_->auto_control_at(container_name_, i);
        if (std::unique_ptr<Control> control = create_control(class_name, *this, name)) {
            control->set_focusable(false);
            auto_controls_.push_back(std::move(control));
        }
    }
}

void FormBase::destroy_auto_controls() {
    while (!auto_controls_.empty()) {
        auto_controls_.pop_back();
    }
}

void FormBase::add_control(Control* control) {
    // Lands behind all controls of equal z-order: with 1, 2, 2, 5 in the list a new 2 goes in
    // before the 5, so of equals the latest is painted last and hit first.
    auto at = std::upper_bound(controls_.begin(), controls_.end(), control->zorder(),
                               [](int zorder, const Control* c) { return zorder < c->zorder(); });
    controls_.insert(at, control);
    anchor(*control);
}

void FormBase::add_radio_button(Control* control) {
    radio_buttons_.push_back(control);
}

void FormBase::remove_radio_button(Control* control) {
    std::erase(radio_buttons_, control);
}

// Drops the pointers without focus or hover callbacks. Losing the captured control also forgets
// the held buttons, so the next capture starts with none down. radio_buttons_ is a separate list
// and stays as it is.
void FormBase::remove_control(Control* control) {
    if (focused_ == control) {
        focused_ = nullptr;
    }
    if (hovered_ == control) {
        hovered_ = nullptr;
    }
    if (captured_ == control) {
        captured_ = nullptr;
        pressed_ = {};
    }
    control->stop_timer();
    std::erase(controls_, control);
}

void FormBase::sort_controls() {
    std::stable_sort(controls_.begin(), controls_.end(),
                     [](const Control* a, const Control* b) { return a->zorder() < b->zorder(); });
}

// Works from the skin's position and size, not the control's current rectangle, so repeated
// resizing does not add up to a drift.
void FormBase::anchor(Control& control) const {
    POINT p = control.skin_position();
    SIZE n = control.skin_size();
    AxisPlacement x =
        anchor_axis(control.anchor_x(), origin_.x, size_.cx, design_size_.cx, p.x, n.cx);
    AxisPlacement y =
        anchor_axis(control.anchor_y(), origin_.y, size_.cy, design_size_.cy, p.y, n.cy);
    control.set_rect(POINT{x.position, y.position}, SIZE{x.length, y.length});
}

void FormBase::set_visible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    // A copy: a control's answer may add or remove controls.
    std::vector<Control*> list = controls_;
    for (Control* c : list) {
        if (c->visible_flag()) {
            c->on_visible_changed(visible);
        }
    }
}

void FormBase::set_enabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    std::vector<Control*> list = controls_;
    for (Control* c : list) {
        if (c->enabled_flag()) {
            c->on_enabled_changed(enabled);
            c->repaint();
        }
    }
    if (enabled) {
        return;
    }
    end_hover();
    if (Control* c = captured_) {
        // The captured control gets a release for every button, held or not, and captured_ still
        // names it during those calls.
        pressed_ = {};
        for (PointerButton b : kPointerButtons) {
            send_button_up(*c, b, last_point_);
        }
        captured_ = nullptr;
    }
}

void FormBase::set_focus(Control* control) {
    if (control == focused_) {
        return;
    }
    // While the container is inactive the choice is only recorded, and set_active(true) tells the
    // control later. The old control hears of its loss before focused_ changes, so has_focus() is
    // still true for it inside that call.
    if (active_ && focused_ != nullptr) {
        focused_->on_focus_lost();
    }
    focused_ = control;
    if (active_ && control != nullptr) {
        control->on_focus_gained();
    }
}

bool FormBase::has_focus(const Control* control) const {
    return active_ && control != nullptr && control == focused_;
}

void FormBase::set_active(bool active) {
    if (active == active_) {
        return;
    }
    if (active) {
        // Chosen while still inactive, so the control hears of it once.
        if (focused_ == nullptr) {
            move_focus(true);
        }
        active_ = true;
        if (focused_ != nullptr) {
            focused_->on_focus_gained();
        }
    } else {
        // Cleared first, so has_focus() is already false inside on_focus_lost(). focused_ is kept,
        // and the next activation gives the focus back to the same control.
        active_ = false;
        if (focused_ != nullptr) {
            focused_->on_focus_lost();
        }
    }
}

FocusMove FormBase::move_focus(bool forward) {
    std::vector<Control*> ring;
    for (Control* c : controls_) {
        if (c->is_focusable() && c->is_visible() && c->is_enabled()) {
            ring.push_back(c);
        }
    }
    // Stable, and starting from z-order, so controls with equal tab order are visited from the
    // lowest z-order up.
    std::stable_sort(ring.begin(), ring.end(), [](const Control* a, const Control* b) {
        return a->tab_order() < b->tab_order();
    });
    if (ring.empty()) {
        set_focus(nullptr);
        return FocusMove::None;
    }
    auto at = std::find(ring.begin(), ring.end(), focused_);
    Control* next = nullptr;
    bool wrapped = false;
    // Nothing is focused, or the focused control can no longer take the focus: start at one end,
    // which counts as Moved.
    if (at == ring.end()) {
        next = forward ? ring.front() : ring.back();
    } else if (forward) {
        // With tab orders 1, 2, 3 and the focus on 3, moving forward goes to 1 and reports
        // Wrapped. A ring of one control wraps onto itself, and set_focus() then does nothing.
        wrapped = at + 1 == ring.end();
        next = wrapped ? ring.front() : *(at + 1);
    } else {
        wrapped = at == ring.begin();
        next = wrapped ? ring.back() : *(at - 1);
    }
    set_focus(next);
    return wrapped ? FocusMove::Wrapped : FocusMove::Moved;
}

void FormBase::paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) {
    std::vector<Control*> list = controls_;
    for (Control* c : list) {
        if (c->is_visible() && overlaps(*c, clip_origin, clip_size)) {
            c->paint(canvas, clip_origin, clip_size);
        }
    }
}

void FormBase::set_rect(POINT origin, SIZE size) {
    origin_ = origin;
    size_ = size;
    std::vector<Control*> list = controls_;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        anchor(**it);
    }
}

// The old auto-controls go before new ones are made, so the two sets are not in the list together.
// Sorting follows the property reload, which may change z-orders, and set_rect() comes last to
// place the controls against the new design size.
void FormBase::reload() {
    destroy_auto_controls();
    read_design_size();
    create_auto_controls();
    std::vector<Control*> list = controls_;
    for (Control* c : list) {
        c->reload_properties();
    }
    sort_controls();
    set_rect(origin_, size_);
}

// Disabled controls count too, so one on top hides those beneath from the pointer.
Control* FormBase::control_at(POINT point) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if ((*it)->is_visible() && (*it)->hit_test(point)) {
            return *it;
        }
    }
    return nullptr;
}

void FormBase::set_hover(Control* control) {
    if (control == hovered_) {
        return;
    }
    Control* old = hovered_;
    hovered_ = control;
    if (old != nullptr) {
        old->on_pointer_left();
    }
    if (control != nullptr) {
        control->on_pointer_entered();
    }
    HCURSOR cursor = control != nullptr ? control->cursor() : nullptr;
    SetCursor(cursor != nullptr ? cursor : LoadCursorW(nullptr, IDC_ARROW));
}

void FormBase::on_pointer_moved(POINT point) {
    last_point_ = point;
    if (captured_ != nullptr) {
        captured_->on_pointer_moved(point);
        return;
    }
    Control* c = control_at(point);
    if (c != nullptr && c->is_enabled()) {
        set_hover(c);
        c->on_pointer_moved(point);
    } else {
        set_hover(nullptr);
    }
}

void FormBase::end_hover() {
    set_hover(nullptr);
}

void FormBase::button_down(PointerButton button, POINT point, bool double_click) {
    last_point_ = point;
    // Only the first button chooses a control; a second one pressed meanwhile goes to the same
    // control wherever the pointer is. A disabled control takes no press and ends the hover.
    if (captured_ == nullptr) {
        Control* c = control_at(point);
        if (c != nullptr && c->is_enabled()) {
            set_hover(c);
            captured_ = c;
            if (c->is_focusable()) {
                set_focus(c);
            }
        } else if (c != nullptr) {
            set_hover(nullptr);
        }
    }
    // The focus change may have removed the control.
    Control* c = captured_;
    if (c == nullptr) {
        return;
    }
    send_button_down(*c, button, point, double_click);
    pressed_[index(button)] = true;
}

void FormBase::button_up(PointerButton button, POINT point) {
    last_point_ = point;
    Control* c = captured_;
    if (c == nullptr) {
        return;
    }
    pressed_[index(button)] = false;
    send_button_up(*c, button, point);
    // With left and right down, releasing left keeps the capture until right is up too. The
    // comparison with c covers a handler that removed the control or changed the capture.
    if (captured_ == c && !pressed_[0] && !pressed_[1] && !pressed_[2]) {
        captured_ = nullptr;
    }
}

void FormBase::on_left_down(POINT point, bool double_click) {
    button_down(PointerButton::Left, point, double_click);
}

void FormBase::on_left_up(POINT point) {
    button_up(PointerButton::Left, point);
}

void FormBase::on_right_down(POINT point, bool double_click) {
    button_down(PointerButton::Right, point, double_click);
}

void FormBase::on_right_up(POINT point) {
    button_up(PointerButton::Right, point);
}

void FormBase::on_middle_down(POINT point, bool double_click) {
    button_down(PointerButton::Middle, point, double_click);
}

void FormBase::on_middle_up(POINT point) {
    button_up(PointerButton::Middle, point);
}

void FormBase::on_pointer_event(POINT point, int value) {
    Control* c = captured_ != nullptr ? captured_ : control_at(point);
    if (c != nullptr) {
        c->on_pointer_event(point, value);
    }
}

bool FormBase::on_text(const std::u16string& text) {
    return focused_ != nullptr && focused_->on_text(text);
}

bool FormBase::on_key_down(int code) {
    // The focused control has the first chance at the key. A wrapping move does shift the focus
    // but returns false, like a key nobody handled.
    if (focused_ != nullptr && focused_->on_key_down(code)) {
        return true;
    }
    FocusMove move = FocusMove::None;
    if (code == key::kTab && !key_state(key::kControl) && !key_state(key::kAlt)) {
        move = move_focus(!key_state(key::kShift));
    } else if (code == key::kUp) {
        move = move_focus(false);
    } else if (code == key::kDown) {
        move = move_focus(true);
    }
    return move == FocusMove::Moved;
}

bool FormBase::on_key_up(int code) {
    return focused_ != nullptr && focused_->on_key_up(code);
}

void FormBase::on_timer(int id) {
    std::vector<Control*> list = controls_;
    for (Control* c : list) {
        c->dispatch_timer(id);
    }
}

int FormBase::get_form_count(const std::u16string& name, int fallback) const {
    // Without a skin form the caller's fallback comes back, which also keeps a null properties_
    // from being used.
    return skin_form() ? properties_->get_form_count(container_name_, name, fallback) : fallback;
}

POINT FormBase::get_form_point(const std::u16string& name, POINT fallback) const {
    return skin_form() ? properties_->get_form_point(container_name_, name, fallback) : fallback;
}

Picture FormBase::get_form_picture(const std::u16string& name, const Picture& fallback) const {
    return skin_form() ? properties_->get_form_picture(container_name_, name, fallback) : fallback;
}

}  // namespace tess::skin
