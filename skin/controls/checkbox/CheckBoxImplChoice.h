// Which device-specific part a check box gets, as plain data. It differs
// from a button's: every action but "BUTTON_NO_MENU" makes a Smartphone's
// check box a soft-key entry when it may take the focus, and on a Pocket PC
// every check box is drawn and focusable.
#pragma once

#include "skin/controls/button/ButtonImplChoice.h"

namespace tess::skin {

// Plain, or SoftKey with the empty slot for the checkable menu entry.
ButtonImplChoice choose_check_box_impl(ButtonAction action, bool smartphone, bool from_kind,
                                       bool wants_focus);

}  // namespace tess::skin
