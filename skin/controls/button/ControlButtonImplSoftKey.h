// A button that lives in the soft-key menus instead of (or besides) on the
// form: it gives its form one menu entry named after the control, with the
// button's text and enabled state, in the slot it was made for, ordered by
// the button's tab order. It is registered with the form while the button
// is visible, and every change of what the entry shows tells the form that
// its menus changed. Choosing the entry makes the button click itself.
#pragma once

#include <string>

#include "skin/controls/button/ControlButtonImpl.h"
#include "skin/forms/MenuEntryProvider.h"

namespace tess::skin {

class ControlButtonImplSoftKey : public ControlButtonImpl, public MenuEntryProvider {
  public:
    // Neither drawn nor focusable unless asked.
    ControlButtonImplSoftKey(ControlButtonBase& button, std::u16string slot, bool drawn = false,
                             bool focusable = false);
    ~ControlButtonImplSoftKey() override;

    void on_text_changed(const std::u16string& text) override;
    void on_visible_changed(bool visible) override;
    void on_enabled_changed(bool enabled) override;
    void on_checked_changed(int state) override;

    void make_item(MenuItem& item, bool single) const override;
    bool is_menu() const override;
    std::u16string slot_name() const override;
    int sort_key() const override;

    bool registered() const { return registered_; }

  private:
    void set_registered(bool registered);
    void menus_changed() const;

    std::u16string slot_;
    bool registered_ = false;
};

}  // namespace tess::skin
