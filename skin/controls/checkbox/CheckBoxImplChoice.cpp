/*
 * Tests the cases in order and answers with one of three fixed choices.
 */
#include "skin/controls/checkbox/CheckBoxImplChoice.h"

namespace tess::skin {

ButtonImplChoice choose_check_box_impl(ButtonAction action, bool smartphone, bool from_kind,
                                       bool wants_focus) {
    if (!smartphone || action == ButtonAction::ButtonNoMenu) {
        return {ButtonImplKind::Plain, true, true, false, u""};
    }
    if (!from_kind && wants_focus) {
        return {ButtonImplKind::SoftKey, false, false, false, u""};
    }
    // A kind, or a box that wants no focus, is drawn without being focusable.
    return {ButtonImplKind::Plain, true, false, false, u""};
}

}  // namespace tess::skin
