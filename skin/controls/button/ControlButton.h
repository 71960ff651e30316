// The button of the skins ("Auto.Button"): a ControlButtonBase whose
// device-specific part follows its action, the kind of device and its
// focusability, chosen again whenever the properties or the focusability
// change.
//
// A button whose action has no part of its own ("BUTTON_SYSMENU") is
// neither drawn, hit nor focusable, and does nothing besides.
#pragma once

#include "skin/controls/button/ButtonImplChoice.h"
#include "skin/controls/button/ControlButtonBase.h"

namespace tess::skin {

class ControlButton : public ControlButtonBase {
  public:
    ControlButton(FormBase& container, const std::u16string& name,
                  ConfigMode mode = ConfigMode::Form);

    void set_focusable(bool focusable) override;
    void reload_properties() override;

  private:
    void choose_impl();
};

// The device-specific part a choice names, for `button`; null for None.
std::unique_ptr<ControlButtonImpl> make_button_impl(const ButtonImplChoice& choice,
                                                    ControlButtonBase& button);

}  // namespace tess::skin
