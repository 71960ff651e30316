// A button with a checked state: a second set of six looks shown while
// checked (its Normal look falls back to the defaults, never to the
// unchecked looks, so a skin without checked pictures draws no background
// while checked), an optional second caption, and a toggle on every click
// before the click is told, so the container sees the change first.
//
// On a Smartphone a focusable check box of its own form is an entry of the
// right soft key's menu with a check mark instead of a control on the form.
#pragma once

#include "skin/controls/button/ControlButtonBase.h"

namespace tess::skin {

class ControlCheckBox : public ControlButtonBase {
  public:
    ControlCheckBox(FormBase& container, const std::u16string& name,
                    ConfigMode mode = ConfigMode::Form);

    void set_focusable(bool focusable) override;
    void reload_properties() override;
    const StateLooks& state_looks() const override;
    // Toggles, then the button's click.
    void click(const ClickRecord& record) override;
    // "checked" besides the button's fields.
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

    // A change shows the state's caption, repaints and tells the container
    // (hook 19) with the check box as sender.
    virtual void set_checked(bool checked);
    bool is_checked() const { return checked_; }
    // Both captions, shown.
    void set_text(const std::u16string& text);
    // The caption of one state; the current state's caption is shown.
    void set_caption(const std::u16string& text, bool for_checked);
    const std::u16string& text_checked() const { return text_checked_; }
    const std::u16string& text_unchecked() const { return text_unchecked_; }

  private:
    void read_check_box_properties();
    void choose_impl();
    void show_caption();

    std::u16string text_unchecked_;
    std::u16string text_checked_;
    bool checked_ = false;
    StateLooks looks_checked_;
};

}  // namespace tess::skin
