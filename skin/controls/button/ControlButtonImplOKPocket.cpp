/*
 * Ties the registration as the form's OK button to the life of this object: the constructor
 * registers the button and the destructor withdraws it, and both skip the step when there is no
 * top form.
 */
#include "skin/controls/button/ControlButtonImplOKPocket.h"

#include "common/log/Log.h"
#include "skin/controls/button/ControlButtonBase.h"
#include "skin/forms/TopForm.h"

namespace tess::skin {

ControlButtonImplOKPocket::ControlButtonImplOKPocket(ControlButtonBase& button, bool solid)
    : ControlButtonImpl(button, solid, solid) {
    get_log()
        .write(u"ControlButtonImplOKPocket solid=")
        .write(solid ? u"true" : u"false")
        .write(u"\n");
    if (TopForm* top = top_form()) {
        top->register_button_ok(&button);
    }
}

ControlButtonImplOKPocket::~ControlButtonImplOKPocket() {
    if (TopForm* top = top_form()) {
        top->unregister_button_ok(&button());
    }
}

}  // namespace tess::skin
