// Which device-specific part a button gets, as plain data: the rule reads
// the button's action, the kind of device and whether the button wants the
// focus, and names the variant with its settings. ControlButton makes the
// object the choice names.
#pragma once

#include <string>

#include "skin/controls/button/ButtonAction.h"

namespace tess::skin {

enum class ButtonImplKind {
    None,  // no implementation: neither drawn nor focusable
    Plain,
    Caption,
    CaptionSmartphone,
    OkPocket,
    ClosePocket,
    CloseSmartphone,
    SoftKey,
    OkSoftKey,
};

struct ButtonImplChoice {
    ButtonImplKind kind = ButtonImplKind::None;
    bool drawn = false;          // Plain and SoftKey
    bool focusable = false;      // Plain and SoftKey
    bool solid = false;          // OkPocket and OkSoftKey
    const char16_t* slot = u"";  // SoftKey

    bool operator==(const ButtonImplChoice& other) const;
};

struct ButtonDevice {
    bool smartphone = false;
    bool soft_keys = false;  // a Smartphone, or a system of version 5 or later
};

// `from_kind`: the button was configured from a shared property set;
// `wants_focus`: the control base's own focusability.
ButtonImplChoice choose_button_impl(ButtonAction action, ButtonDevice device, bool from_kind,
                                    bool wants_focus);

}  // namespace tess::skin
