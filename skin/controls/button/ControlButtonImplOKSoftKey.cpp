/*
 * Adds the OK-button registration to the base's soft-key entry: it is made after the base is built
 * and withdrawn before the base takes the entry back.
 */
#include "skin/controls/button/ControlButtonImplOKSoftKey.h"

#include "skin/controls/button/ControlButtonBase.h"
#include "skin/forms/TopForm.h"

namespace tess::skin {

ControlButtonImplOKSoftKey::ControlButtonImplOKSoftKey(ControlButtonBase& button, bool solid)
    : ControlButtonImplSoftKey(button, kSlotOk, solid, solid) {
    if (TopForm* top = top_form()) {
        top->register_button_ok(&button);
    }
}

ControlButtonImplOKSoftKey::~ControlButtonImplOKSoftKey() {
    if (TopForm* top = top_form()) {
        top->unregister_button_ok(&button());
    }
}

}  // namespace tess::skin
