/*
 * Mirrors the button's text into the window title, once at construction and again on each text
 * change.
 */
#include "skin/controls/button/ControlButtonImplCaption.h"

#include "skin/controls/button/ControlButtonBase.h"

namespace tess::skin {

ControlButtonImplCaption::ControlButtonImplCaption(ControlButtonBase& button)
    : ControlButtonImpl(button, false, false) {
    // Needs the button's text to be read already, which the ControlButtonBase constructor does
    // before a part is made.
    set_title(button.text());
}

void ControlButtonImplCaption::on_text_changed(const std::u16string& text) {
    set_title(text);
}

bool ControlButtonImplCaption::set_title(const std::u16string& text) const {
    HWND window = form_window();
    return window != nullptr && SetWindowTextW(window, text.c_str()) != FALSE;
}

}  // namespace tess::skin
