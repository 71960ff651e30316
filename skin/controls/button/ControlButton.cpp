/*
 * Connects the choice rule to real objects: choose_impl gathers the action, device and
 * focusability, asks choose_button_impl for a variant, and make_button_impl builds it. The
 * constructor and both overrides end in choose_impl, so the part is rebuilt each time even when
 * the choice comes out the same. The base class owns the result.
 */
#include "skin/controls/button/ControlButton.h"

#include "skin/controls/button/ControlButtonCloseSmartphone.h"
#include "skin/controls/button/ControlButtonImplCaption.h"
#include "skin/controls/button/ControlButtonImplCaptionSmartphone.h"
#include "skin/controls/button/ControlButtonImplClosePocket.h"
#include "skin/controls/button/ControlButtonImplOKPocket.h"
#include "skin/controls/button/ControlButtonImplOKSoftKey.h"
#include "skin/controls/button/ControlButtonImplSoftKey.h"
#include "skin/format/DeviceClass.h"

namespace tess::skin {

std::unique_ptr<ControlButtonImpl> make_button_impl(const ButtonImplChoice& choice,
                                                    ControlButtonBase& button) {
    switch (choice.kind) {
        case ButtonImplKind::None:
            return nullptr;
        case ButtonImplKind::Plain:
            return std::make_unique<ControlButtonImpl>(button, choice.drawn, choice.focusable);
        case ButtonImplKind::Caption:
            return std::make_unique<ControlButtonImplCaption>(button);
        case ButtonImplKind::CaptionSmartphone:
            return std::make_unique<ControlButtonImplCaptionSmartphone>(button);
        case ButtonImplKind::OkPocket:
            return std::make_unique<ControlButtonImplOKPocket>(button, choice.solid);
        case ButtonImplKind::ClosePocket:
            return std::make_unique<ControlButtonImplClosePocket>(button);
        case ButtonImplKind::CloseSmartphone:
            return std::make_unique<ControlButtonCloseSmartphone>(button);
        case ButtonImplKind::SoftKey:
            return std::make_unique<ControlButtonImplSoftKey>(button, choice.slot, choice.drawn,
                                                              choice.focusable);
        case ButtonImplKind::OkSoftKey:
            return std::make_unique<ControlButtonImplOKSoftKey>(button, choice.solid);
    }
    return nullptr;
}

ControlButton::ControlButton(FormBase& container, const std::u16string& name, ConfigMode mode)
    : ControlButtonBase(container, name, mode) {
    // The base constructor has already read the properties, so action() is set by now.
    choose_impl();
}

void ControlButton::choose_impl() {
    ButtonDevice device{is_smartphone(), is_softkey_platform()};
    // Asks Control rather than the button's own is_focusable(), which also depends on the present
    // part and would let the old part influence the choice of its successor.
    ButtonImplChoice choice =
        choose_button_impl(action(), device, mode() == ConfigMode::Kind, Control::is_focusable());
    // The lambda delays construction until set_impl has destroyed the old part. It runs before
    // set_impl returns, so capturing the local choice by reference is enough.
    set_impl([&] { return make_button_impl(choice, *this); });
}

void ControlButton::set_focusable(bool focusable) {
    // The base stores the new value first, since choose_impl reads it back.
    ControlButtonBase::set_focusable(focusable);
    choose_impl();
}

void ControlButton::reload_properties() {
    ControlButtonBase::reload_properties();
    choose_impl();
}

}  // namespace tess::skin
