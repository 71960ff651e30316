/*
 * Runs the button's state: properties give the looks, caption and action, input events set or
 * clear the pressed flags, and the flags with enabled state, pointer and focus select the look
 * that is painted and hit-tested. Handlers that change a flag take is_pressed() beforehand and
 * pass it to notify_if_changed, so the container hears of real transitions only. Stylus, key,
 * outside and by-name clicks meet in click(), which tells the part and then the container. The
 * part may be null, so each use of it is guarded.
 */
#include "skin/controls/button/ControlButtonBase.h"

#include "common/fonts/TextDrawing.h"
#include "common/images/DrawPicture.h"
#include "common/images/ScreenDC.h"
#include "platform/device/Utf.h"
#include "skin/forms/FormDescription.h"
#include "skin/controls/button/NamedCodes.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/KeyCodes.h"

namespace tess::skin {

namespace {

// The button's action key.
constexpr int kActionKey = key::kReturn;

}  // namespace

ControlButtonBase::ControlButtonBase(FormBase& container, const std::u16string& name,
                                     ConfigMode mode)
    : Control(container, name, mode) {
    read_button_properties();
}

ControlButtonBase::~ControlButtonBase() {
    // Withdraws what the implementation registered while the button is whole.
    impl_.reset();
}

// Taking a function instead of a finished object makes this order possible. While make() runs
// impl_ is null, so the button counts as undrawn and unfocusable until the new part is stored.
void ControlButtonBase::set_impl(std::function<std::unique_ptr<ControlButtonImpl>()> make) {
    impl_.reset();
    impl_ = make();
}

void ControlButtonBase::read_button_properties() {
    border_min_ = get_point(u"BorderMin", POINT{0, 0});
    // BorderMax falls back to BorderMin: a lone BorderMin of 4,2 insets the caption by 4 at left
    // and right and by 2 at top and bottom.
    border_max_ = get_point(u"BorderMax", border_min_);
    looks_ = read_state_looks(*this, u"");
    // The present text is the default, so a reload without a Text property keeps the caption.
    text_ = get_string(u"Text", text_);
    h_alignment_ = parse_code(kHorizontalAlignments, get_string(u"HAlignment", u"")).value_or(1);
    v_alignment_ = parse_code(kVerticalAlignments, get_string(u"VAlignment", u"")).value_or(1);
    // An unknown action name leaves action_ as it was, whereas unknown alignments go back to 1.
    if (auto code = parse_code(kButtonActions, get_string(u"Action", u""))) {
        action_ = static_cast<ButtonAction>(*code);
    }
}

void ControlButtonBase::reload_properties() {
    Control::reload_properties();
    read_button_properties();
    repaint();
}

bool ControlButtonBase::is_focusable() const {
    return Control::is_focusable() && impl_ != nullptr && impl_->focusable();
}

void ControlButtonBase::on_focus_lost() {
    Control::on_focus_lost();
    bool before = is_pressed();
    // Only the key's flag is dropped, and without a click; a stylus or outside press goes on.
    pressed_by_key_ = false;
    notify_if_changed(before);
    repaint();
}

void ControlButtonBase::on_visible_changed(bool shown) {
    if (impl_ != nullptr) {
        impl_->on_visible_changed(shown);
    }
}

void ControlButtonBase::on_enabled_changed(bool enabled) {
    if (impl_ != nullptr) {
        impl_->on_enabled_changed(enabled);
    }
}

const StateLooks& ControlButtonBase::state_looks() const {
    return looks_;
}

// Disabled outranks pressed, and pressed outranks pointer and focus; only the normal and
// highlighted looks have a focus variant.
LookState ControlButtonBase::look_state() const {
    if (!is_enabled()) {
        return LookState::Disabled;
    }
    if (is_pressed()) {
        return LookState::Pressed;
    }
    bool highlighted = pointer_over();
    bool focused = has_focus();
    if (highlighted) {
        return focused ? LookState::HighlightedFocus : LookState::Highlighted;
    }
    return focused ? LookState::NormalFocus : LookState::Normal;
}

void ControlButtonBase::paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) {
    if (!drawn()) {
        return;
    }
    // The state's number is the index, so the looks must be stored in LookState order.
    const StateLook& look = state_looks()[static_cast<size_t>(look_state())];
    drawPicture(look.picture, canvas, position(), size());
    Control::paint(canvas, clip_origin, clip_size);
    POINT at{position().x + border_min_.x, position().y + border_min_.y};
    // A 100 by 30 button with BorderMin 4,2 and BorderMax 6,3 leaves 90 by 25 for the caption.
    SIZE room{size().cx - border_min_.x - border_max_.x, size().cy - border_min_.y - border_max_.y};
    const auto& c = look.color.c;
    drawText(look.font, canvas, RGB(c[0], c[1], c[2]), text_, at, room, h_alignment_, v_alignment_);
}

bool ControlButtonBase::hit_test(POINT point) const {
    if (!drawn() || !Control::hit_test(point)) {
        return false;
    }
    // The picture of the current state decides, so the area that can be hit may change with the
    // look; without a bitmap the whole rectangle counts.
    const Picture& picture = state_looks()[static_cast<size_t>(look_state())].picture;
    if (!picture.has_bitmap()) {
        return true;
    }
    RECT rect{position().x, position().y, position().x + size().cx, position().y + size().cy};
    ScreenDC reference;
    return !isTransparent(picture, reference.get(), rect, point);
}

// With several flags in play, pressing the key while the stylus already holds the button changes
// nothing here and is not reported.
void ControlButtonBase::notify_if_changed(bool before) {
    if (is_pressed() != before) {
        on_pressed_changed(is_pressed());
    }
}

void ControlButtonBase::on_pressed_changed(bool pressed) {
    container().on_state_changed(this, EventArg(pressed));
}

void ControlButtonBase::on_left_down(POINT point, bool) {
    bool before = is_pressed();
    pressed_by_pointer_ = true;
    notify_if_changed(before);
    repaint();
    if (impl_ != nullptr) {
        impl_->on_pointer_down(point, 0);
    }
}

void ControlButtonBase::on_pointer_entered() {
    repaint();
}

void ControlButtonBase::on_pointer_left() {
    repaint();
}

void ControlButtonBase::on_pointer_moved(POINT point) {
    if (impl_ != nullptr) {
        impl_->on_pointer_move(point, 0);
    }
}

void ControlButtonBase::on_left_up(POINT point) {
    bool before = is_pressed();
    pressed_by_pointer_ = false;
    notify_if_changed(before);
    if (impl_ != nullptr) {
        impl_->on_pointer_up(point, 0);
    }
    repaint();
    // The stylus leaves no flags of its own on a release: the button is up.
    // A button that is not drawn is never under the stylus; only its form's
    // OK command presses and releases it, at its centre, and that must click.
    bool on_button = drawn() ? hit_test(point) : Control::hit_test(point);
    // Clicks only when this release ended the whole press. If the key is still down the button
    // stays pressed, and the click is left to the key's release.
    if (before && !is_pressed() && on_button && is_enabled()) {
        click(ClickRecord{0, point.x, point.y});
    }
}

bool ControlButtonBase::on_key_down(int code) {
    if (code != kActionKey) {
        return false;
    }
    // A repeated key-down finds the flag already set, so the container is not told again.
    bool before = is_pressed();
    pressed_by_key_ = true;
    notify_if_changed(before);
    repaint();
    return true;
}

bool ControlButtonBase::on_key_up(int code) {
    if (code != kActionKey) {
        return false;
    }
    bool before = is_pressed();
    pressed_by_key_ = false;
    notify_if_changed(before);
    repaint();
    if (before && !is_pressed()) {
        click_at_centre();
    }
    return true;
}

void ControlButtonBase::set_text(const std::u16string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    if (impl_ != nullptr) {
        impl_->on_text_changed(text_);
    }
    repaint();
}

void ControlButtonBase::set_pressed(bool pressed) {
    bool before = is_pressed();
    // Remembered so that clearing a flag that was not set does not click.
    bool was_external = pressed_externally_;
    pressed_externally_ = pressed;
    notify_if_changed(before);
    repaint();
    if (was_external && !pressed) {
        click_at_centre();
    }
}

void ControlButtonBase::click(const ClickRecord& record) {
    // The part acts before the container hears of the click.
    if (impl_ != nullptr) {
        impl_->on_click(record);
    }
    container().on_click(this, EventArg(record));
}

void ControlButtonBase::click_at_centre() {
    if (!is_enabled() || !is_visible()) {
        return;
    }
    // Halves are whole numbers: a 31 by 15 button at 10,20 is clicked at 25,27.
    click(ClickRecord{0, position().x + size().cx / 2, position().y + size().cy / 2});
}

void ControlButtonBase::describe(nlohmann::ordered_json& out, bool) const {
    out["text"] = platform::to_utf8(text_);
    out["pressed"] = is_pressed();
}

int ControlButtonBase::perform_by_name(Control*, EventArg arg) {
    const std::u16string* name = arg.get<std::u16string>();
    // The pointer is null when the argument holds no string, and then nothing is clicked.
    if (name != nullptr && *name == control_name()) {
        click_at_centre();
    }
    return 0;
}

}  // namespace tess::skin
