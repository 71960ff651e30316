// A button: one of six state pictures stretched over the control, a
// caption on top, pressed by the stylus or by the action key (Enter) while
// it has the focus, and a click told to the container when the press ends
// on the button. What it does besides depends on its device-specific part
// (ControlButtonImpl), which the derived class chooses; the check box, the
// picture control and the scroll-bar arrows derive from this class too.
//
// Three flags keep a press: by the stylus, by the key and by a composite
// control that shows the button pressed (set_pressed); the button is
// pressed while any is set.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "skin/controls/button/ButtonAction.h"
#include "skin/controls/button/ClickRecord.h"
#include "skin/controls/button/ControlButtonImpl.h"
#include "skin/controls/button/StateLook.h"
#include "skin/forms/Control.h"

namespace tess::skin {

class ControlButtonBase : public Control {
  public:
    // Reads the button's properties; the derived class sets the
    // implementation object.
    ControlButtonBase(FormBase& container, const std::u16string& name,
                      ConfigMode mode = ConfigMode::Form);
    ~ControlButtonBase() override;

    bool is_focusable() const override;
    void on_focus_lost() override;
    void on_visible_changed(bool shown) override;
    void on_enabled_changed(bool enabled) override;
    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    bool hit_test(POINT point) const override;
    // The look follows the stylus over the button.
    void on_pointer_entered() override;
    void on_pointer_left() override;
    void on_pointer_moved(POINT point) override;
    void on_left_down(POINT point, bool double_click) override;
    void on_left_up(POINT point) override;
    bool on_key_down(int code) override;
    bool on_key_up(int code) override;
    void reload_properties() override;
    // The caption as drawn and whether the button is pressed.
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;
    // Clicks the button at its centre when the name is its control name.
    int perform_by_name(Control* sender, EventArg arg) override;

    // The looks painting uses; the check box shows others while checked.
    virtual const StateLooks& state_looks() const;
    // Any of the three pressed flags changed the pressed state; tells the
    // container (hook 15) with the new state.
    virtual void on_pressed_changed(bool pressed);

    void set_text(const std::u16string& text);
    const std::u16string& text() const { return text_; }
    // Shown pressed from outside; the end of it clicks at the centre.
    void set_pressed(bool pressed);
    bool is_pressed() const {
        return pressed_by_pointer_ || pressed_by_key_ || pressed_externally_;
    }
    // The implementation's click, then hook 0 to the container. Every click
    // of the button (stylus, key, set_pressed, by name) comes here, so the
    // check box toggles in it.
    virtual void click(const ClickRecord& click);
    // A click at the centre with flags 0, when enabled and visible.
    void click_at_centre();

    // The state painting chooses now.
    LookState look_state() const;
    ButtonAction action() const { return action_; }
    int h_alignment() const { return h_alignment_; }
    int v_alignment() const { return v_alignment_; }
    POINT border_min() const { return border_min_; }
    POINT border_max() const { return border_max_; }
    const ControlButtonImpl* impl() const { return impl_.get(); }

  protected:
    // Replaces the implementation: the old one is destroyed first.
    void set_impl(std::function<std::unique_ptr<ControlButtonImpl>()> make);
    ControlButtonImpl* mutable_impl() const { return impl_.get(); }

  private:
    void read_button_properties();
    bool drawn() const { return impl_ != nullptr && impl_->drawn(); }
    // Calls on_pressed_changed when the pressed state is not `before`.
    void notify_if_changed(bool before);

    POINT border_min_{0, 0};
    POINT border_max_{0, 0};
    ButtonAction action_ = ButtonAction::Nothing;
    std::unique_ptr<ControlButtonImpl> impl_;
    StateLooks looks_;
    int h_alignment_ = 1;
    int v_alignment_ = 1;
    bool pressed_by_pointer_ = false;
    bool pressed_by_key_ = false;
    bool pressed_externally_ = false;
    std::u16string text_;
};

}  // namespace tess::skin
