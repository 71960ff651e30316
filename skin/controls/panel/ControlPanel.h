// A control that hosts a nested container in its rectangle: the skin form
// named by the panel's "FormTemplate" supplies the nested controls (its
// auto-controls included). The nested container shares the panel's top
// form and, unless the panel is given its own, its container's skin; the
// panel is its listener, so nested controls' events reach the panel and,
// unless it handles them, travel on to the panel's container.
//
// The panel passes on what it receives: its rectangle, painting (clipped
// to the panel), pointer, keys, text and timers, its focus (the nested
// container is active while the panel has the focus) and its effective
// visibility and enabled state.
#pragma once

#include "skin/forms/Control.h"
#include "skin/forms/FormBase.h"

namespace tess::skin {

class ControlPanel : public Control {
  public:
    ControlPanel(FormBase& container, const std::u16string& name,
                 ConfigMode mode = ConfigMode::Form, Properties* properties = nullptr);
    ~ControlPanel() override;

    FormBase& nested() { return nested_; }
    const FormBase& nested() const { return nested_; }
    const std::u16string& form_template() const { return form_template_; }

    void on_focus_gained() override;
    void on_focus_lost() override;
    void on_visible_changed(bool shown) override;
    void on_enabled_changed(bool enabled) override;
    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    void on_pointer_moved(POINT point) override;
    void on_pointer_left() override;
    void on_left_down(POINT point, bool double_click) override;
    void on_left_up(POINT point) override;
    void on_right_down(POINT point, bool double_click) override;
    void on_right_up(POINT point) override;
    void on_middle_down(POINT point, bool double_click) override;
    void on_middle_up(POINT point) override;
    void on_pointer_event(POINT point, int value) override;
    bool on_text(const std::u16string& text) override;
    bool on_key_down(int code) override;
    bool on_key_up(int code) override;
    void dispatch_timer(int id) override;
    void set_rect(POINT position, SIZE size) override;
    void reload_properties() override;
    // The nested controls, under "controls".
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

  private:
    // Read before the nested container exists: it is built from it.
    std::u16string form_template_;
    FormBase nested_;
};

}  // namespace tess::skin
