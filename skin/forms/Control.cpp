/*
 * Ties a control to its container and to the skin. Property reads pass through one template, which
 * picks the lookup keys from the mode and falls back to the caller's default when there is no
 * skin. Visibility and enabling combine the control's own flag with the container's state; a
 * change runs the hook, marks the area for redraw and then settles the focus. Redraw and timers
 * are handed to the top form when the container has one. The input hooks do nothing or answer
 * false until a derived control overrides them.
 */
#include "skin/forms/Control.h"

#include "common/images/DrawPicture.h"
#include "common/log/Log.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/TopForm.h"

namespace tess::skin {

namespace {

// What a guarded property is asked with: a skin that leaves it out answers
// the default, and any other answer means the skin set it.
constexpr int kGuardCount = 199901;
constexpr const char16_t* kGuardString = u"199901";

const std::u16string kEmpty;

uint64_t next_serial() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Control::Control(FormBase& container, const std::u16string& name, ConfigMode mode)
    : EventHooks(&container), mode_(mode), container_(container), serial_(next_serial()) {
    if (mode == ConfigMode::Kind) {
        kind_name_ = name;
    } else {
        control_name_ = name;
    }
    // The name is stored before this because control_key() needs it for the lookups. Joining the
    // container comes last, so the z-order and anchors are already read when the container takes
    // the control in.
    read_common_properties();
    container_.add_control(this);
}

Control::~Control() {
    // By now the derived part is gone: a virtual call made on this control from here on lands in
    // Control's own version.
    container_.remove_control(this);
}

int Control::on_event21(Control*, EventArg) {
    return 0;
}

void Control::set_zorder(int zorder) {
    zorder_ = zorder;
    container_.sort_controls();
}

void Control::set_focusable(bool focusable) {
    wants_focus_ = focusable;
    if (!focusable && container_.focused() == this) {
        container_.move_focus(true);
    }
}

bool Control::is_focusable() const {
    return wants_focus_;
}

bool Control::consumes_activation() const {
    return false;
}

void Control::on_focus_gained() {
    repaint();
}

void Control::on_focus_lost() {
    repaint();
}

void Control::on_visible_changed(bool) {}

void Control::set_gestures(bool gestures) {
    gestures_ = gestures;
}

bool Control::gestures() const {
    return gestures_;
}

void Control::on_enabled_changed(bool) {}

void Control::paint(ClipCanvas& canvas, POINT, SIZE) {
    if (has_focus()) {
        drawPicture(focus_, canvas, position_, size_);
    }
}

HCURSOR Control::cursor() const {
    return cursor_;
}

bool Control::hit_test(POINT point) const {
    // Left and top edges are inside, right and bottom outside: at x 10 with width 20 the control
    // covers 10 to 29, and a neighbour at 30 shares no pixel with it. An empty size hits nothing.
    return point.x >= position_.x && point.x < position_.x + size_.cx && point.y >= position_.y &&
           point.y < position_.y + size_.cy;
}

void Control::on_pointer_entered() {}
void Control::on_pointer_moved(POINT) {}
void Control::on_pointer_left() {}
void Control::on_left_down(POINT, bool) {}
void Control::on_left_up(POINT) {}
void Control::on_right_down(POINT, bool) {}
void Control::on_right_up(POINT) {}
void Control::on_middle_down(POINT, bool) {}
void Control::on_middle_up(POINT) {}
void Control::on_pointer_event(POINT, int) {}

bool Control::on_text(const std::u16string&) {
    return false;
}

bool Control::on_key_down(int) {
    return false;
}

bool Control::on_key_up(int) {
    return false;
}

void Control::on_timer(int) {}

void Control::dispatch_timer(int id) {
    // Id 0 means no timer is running. A late tick whose id no longer matches the current timer is
    // dropped here.
    if (id != 0 && id == timer_id_) {
        on_timer(id);
    }
}

void Control::set_rect(POINT position, SIZE size) {
    if (position.x == position_.x && position.y == position_.y && size.cx == size_.cx &&
        size.cy == size_.cy) {
        return;
    }
    // Two redraws are needed: the first marks the rectangle being left, which would otherwise keep
    // the old picture, the second the new one.
    repaint();
    position_ = position;
    size_ = size;
    repaint();
}

SIZE Control::get_preferred_size() const {
    return skin_size_;
}

void Control::reload_properties() {
    read_common_properties();
}

int Control::reserved() {
    return 0;
}

void Control::describe(nlohmann::ordered_json&, bool) const {}

void Control::read_common_properties() {
    if (mode_ == ConfigMode::Unconfigured) {
        return;
    }
    // Each getter is given a fixed default, so on a reload a property the skin leaves out returns
    // to that default instead of keeping its former value.
    cursor_ = get_cursor(u"Cursor", nullptr);
    anchor_x_ = anchor_from_text(get_string(u"AnchorX", u""));
    anchor_y_ = anchor_from_text(get_string(u"AnchorY", u""));
    focus_ = get_picture(u"Focus", Picture());
    tab_order_ = get_count(u"TabOrder", 0);
    // The skin's rectangle is kept apart from the current one, which changes through set_rect
    // alone.
    skin_position_ = get_point(u"Position", POINT{0, 0});
    POINT size = get_point(u"Size", POINT{0, 0});
    skin_size_ = SIZE{size.x, size.y};
    // The program alone decides these; a skin must not pretend to.
    reject_count_property(u"Visible");
    reject_count_property(u"Enabled");
    reject_count_property(u"Gestures");
    zorder_ = get_count(u"ZOrder", 0);
    reject_count_property(u"WantFocus");
}

const std::u16string& Control::form_key() const {
    return mode_ == ConfigMode::Form ? container_.container_name() : kEmpty;
}

const std::u16string& Control::control_key() const {
    return mode_ == ConfigMode::Kind ? kind_name_ : control_name_;
}

// `getter` points to the Properties member for the wanted type, so the typed getters share one
// check for a missing skin and one choice of keys.
template <class T, class Getter>
T Control::read(Getter getter, const std::u16string& name, const T& fallback) const {
    Properties* p = container_.properties();
    if (p == nullptr || mode_ == ConfigMode::Unconfigured) {
        return fallback;
    }
    return (p->*getter)(form_key(), control_key(), name, fallback);
}

SkinColor Control::get_color(const std::u16string& name, SkinColor fallback) const {
    return read(&Properties::get_color, name, fallback);
}

std::u16string Control::get_string(const std::u16string& name,
                                   const std::u16string& fallback) const {
    return read(&Properties::get_string, name, fallback);
}

int Control::get_length(const std::u16string& name, int fallback) const {
    return read(&Properties::get_length, name, fallback);
}

int Control::get_count(const std::u16string& name, int fallback) const {
    return read(&Properties::get_count, name, fallback);
}

POINT Control::get_point(const std::u16string& name, POINT fallback) const {
    return read(&Properties::get_point, name, fallback);
}

HCURSOR Control::get_cursor(const std::u16string& name, HCURSOR fallback) const {
    return read(&Properties::get_cursor, name, fallback);
}

Picture Control::get_picture(const std::u16string& name, const Picture& fallback) const {
    return read(&Properties::get_picture, name, fallback);
}

FontRef Control::get_font(const std::u16string& name, const FontRef& fallback) const {
    return read(&Properties::get_font, name, fallback);
}

std::u16string Control::translate(const std::u16string& text) const {
    Properties* p = container_.properties();
    return p != nullptr ? p->strings().translate(text) : text;
}

void Control::reject_count_property(const std::u16string& name) const {
    // Without a skin read() hands the guard value straight back, so nothing is reported.
    if (get_count(name, kGuardCount) != kGuardCount) {
        report_unsupported(u"Count", name);
    }
}

void Control::reject_string_property(const std::u16string& name) const {
    if (get_string(name, kGuardString) != kGuardString) {
        report_unsupported(u"String", name);
    }
}

void Control::report_unsupported(const std::u16string& kind, const std::u16string& name) const {
    std::u16string text = u"Form {" + container_.container_name() + u"}\n" + u"Control {" +
                          control_name_ + u"}\n" + kind + u" Property {" + name + u"}\n";
    // The log entry comes first because the message box blocks until it is dismissed; during
    // construction it holds up the constructor too.
    get_log().write(u"Unsupported: ").write(text);
    MessageBoxW(nullptr, text.c_str(), u"Unsupported", MB_OK);
}

bool Control::is_visible() const {
    return visible_ && container_.visible();
}

bool Control::is_enabled() const {
    return enabled_ && container_.enabled();
}

void Control::set_visible(bool visible) {
    // What counts is the own flag and the container together. In a hidden container both answers
    // are false, so the flag is stored but neither hook nor redraw follows.
    bool was = is_visible();
    visible_ = visible;
    bool now = is_visible();
    if (was != now) {
        on_visible_changed(now);
        // repaint() would skip a control that has just been hidden, and its old picture would stay
        // on the screen.
        invalidate_area();
    }
    if (!now && container_.focused() == this) {
        container_.move_focus(true);
    }
    // A control that becomes usable takes the focus if the container has none; another control's
    // focus is left alone.
    if (now && is_enabled() && is_focusable() && container_.focused() == nullptr) {
        container_.set_focus(this);
    }
}

void Control::set_enabled(bool enabled) {
    bool was = is_enabled();
    enabled_ = enabled;
    bool now = is_enabled();
    // Same order as in set_visible: the hook runs before the focus is moved on.
    if (was != now) {
        on_enabled_changed(now);
        invalidate_area();
    }
    if (!now && container_.focused() == this) {
        container_.move_focus(true);
    }
    if (now && is_visible() && is_focusable() && container_.focused() == nullptr) {
        container_.set_focus(this);
    }
}

void Control::request_focus() {
    container_.set_focus(this);
}

bool Control::has_focus() const {
    return container_.has_focus(this);
}

bool Control::pointer_over() const {
    return container_.hovered() == this;
}

void Control::start_timer(double seconds) {
    // timer_id_ holds a single id; starting without stopping would lose the old one and leave that
    // timer running. Without a top form the id stays 0.
    stop_timer();
    if (TopForm* top = container_.top_form()) {
        timer_id_ = top->start_timer(seconds);
    }
}

void Control::stop_timer() {
    if (timer_id_ != 0) {
        if (TopForm* top = container_.top_form()) {
            top->stop_timer(timer_id_);
        }
        timer_id_ = 0;
    }
}

void Control::repaint() {
    if (is_visible()) {
        invalidate_area();
    }
}

void Control::invalidate_area() const {
    if (TopForm* top = container_.top_form()) {
        // The rectangle goes up unconverted, so position_ is in the top form's coordinates, not
        // relative to the container.
        top->invalidate(position_, size_);
    }
}

}  // namespace tess::skin
