/*
 * The constructor builds the nested container and hands it the panel's current state; after that,
 * callbacks relay later changes and input to it. For focus, timers, the rectangle and reloading,
 * Control runs first and the nested container follows, while painting reverses this so that
 * Control draws over the nested controls. Points are relayed unconverted, because both share one
 * rectangle in window coordinates.
 */
#include "skin/controls/panel/ControlPanel.h"

#include "skin/forms/FormDescription.h"

namespace tess::skin {

ControlPanel::ControlPanel(FormBase& container, const std::u16string& name, ConfigMode mode,
                           Properties* properties)
    : Control(container, name, mode),
      form_template_(get_string(u"FormTemplate", u"")),
      nested_(container.top_form(), properties != nullptr ? properties : container.properties(),
              form_template_, ConfigMode::Form, this) {
    // These calls hand over the initial state, since nested_ did not exist while the Control base
    // was being constructed. The change callbacks below keep it in step afterwards.
    nested_.set_visible(is_visible());
    nested_.set_enabled(is_enabled());
    nested_.create_auto_controls();
    nested_.set_rect(position(), size());
}

// The nested controls leave the nested container first: the program's
// members of a derived panel are gone by now, the auto-controls go with it.
ControlPanel::~ControlPanel() = default;

void ControlPanel::on_focus_gained() {
    Control::on_focus_gained();
    nested_.set_active(true);
}

void ControlPanel::on_focus_lost() {
    Control::on_focus_lost();
    nested_.set_active(false);
}

void ControlPanel::on_visible_changed(bool shown) {
    nested_.set_visible(shown);
}

void ControlPanel::on_enabled_changed(bool enabled) {
    nested_.set_enabled(enabled);
}

// The clip is popped before Control::paint, so the base draws under the caller's clip again.
void ControlPanel::paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) {
    canvas.pushClip(position(), size());
    nested_.paint(canvas, clip_origin, clip_size);
    canvas.popClip();
    Control::paint(canvas, clip_origin, clip_size);
}

void ControlPanel::on_pointer_moved(POINT point) {
    nested_.on_pointer_moved(point);
}

void ControlPanel::on_pointer_left() {
    nested_.end_hover();
}

void ControlPanel::on_left_down(POINT point, bool double_click) {
    nested_.on_left_down(point, double_click);
}

void ControlPanel::on_left_up(POINT point) {
    nested_.on_left_up(point);
}

void ControlPanel::on_right_down(POINT point, bool double_click) {
    nested_.on_right_down(point, double_click);
}

void ControlPanel::on_right_up(POINT point) {
    nested_.on_right_up(point);
}

void ControlPanel::on_middle_down(POINT point, bool double_click) {
    nested_.on_middle_down(point, double_click);
}

void ControlPanel::on_middle_up(POINT point) {
    nested_.on_middle_up(point);
}

void ControlPanel::on_pointer_event(POINT point, int value) {
    nested_.on_pointer_event(point, value);
}

bool ControlPanel::on_text(const std::u16string& text) {
    return nested_.on_text(text);
}

// The nested result is returned as it is: false tells the form that the key is still free, which
// is how Tab leaves the panel after its last control.
bool ControlPanel::on_key_down(int code) {
    return nested_.on_key_down(code);
}

bool ControlPanel::on_key_up(int code) {
    return nested_.on_key_up(code);
}

void ControlPanel::dispatch_timer(int id) {
    Control::dispatch_timer(id);
    nested_.on_timer(id);
}

void ControlPanel::set_rect(POINT position, SIZE size) {
    Control::set_rect(position, size);
    nested_.set_rect(position, size);
}

void ControlPanel::describe(nlohmann::ordered_json& out, bool with_focus) const {
    out["controls"] = describe_controls(nested_, with_focus);
}

// form_template_ is not read again here, so it keeps the name read at construction.
void ControlPanel::reload_properties() {
    Control::reload_properties();
    nested_.reload();
}

}  // namespace tess::skin
