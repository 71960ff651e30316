/*
 * Ties a main menu's registration to the control's life: the constructor registers it with the top
 * form and the destructor takes it back. Both steps are skipped when top_form() gives no Form,
 * which leaves form_ null.
 */
#include "skin/controls/menu/ControlMenuMain.h"

#include "skin/forms/Form.h"

namespace tess::skin {

ControlMenuMain::ControlMenuMain(FormBase& container, const std::u16string& name, ConfigMode mode)
    : Control(container, name, mode), form_(dynamic_cast<Form*>(container.top_form())) {
    if (form_ != nullptr) {
        form_->register_menu_main(this);
    }
}

ControlMenuMain::~ControlMenuMain() {
    if (form_ != nullptr) {
        form_->unregister_menu_main(this);
    }
}

bool ControlMenuMain::is_focusable() const {
    return false;
}

void ControlMenuMain::paint(ClipCanvas&, POINT, SIZE) {}

bool ControlMenuMain::hit_test(POINT) const {
    return false;
}

}  // namespace tess::skin
