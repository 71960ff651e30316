/*
 * Supplies the do-nothing defaults that device-specific parts override as needed, and the lookups
 * by which they reach the form. The drawn and focusable flags are fixed at construction, so
 * changing either takes a new part.
 */
#include "skin/controls/button/ControlButtonImpl.h"

#include "skin/controls/button/ControlButtonBase.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/TopForm.h"

namespace tess::skin {

ControlButtonImpl::ControlButtonImpl(ControlButtonBase& button, bool drawn, bool focusable)
    : button_(button), drawn_(drawn), focusable_(focusable) {}

ControlButtonImpl::~ControlButtonImpl() = default;

void ControlButtonImpl::on_text_changed(const std::u16string&) {}
void ControlButtonImpl::on_visible_changed(bool) {}
void ControlButtonImpl::on_enabled_changed(bool) {}
void ControlButtonImpl::on_checked_changed(int) {}
void ControlButtonImpl::on_click(const ClickRecord&) {}
void ControlButtonImpl::on_pointer_down(POINT, int) {}
void ControlButtonImpl::on_pointer_move(POINT, int) {}
void ControlButtonImpl::on_pointer_up(POINT, int) {}

// Asked anew through the button's container on each call, so no form pointer is kept here.
TopForm* ControlButtonImpl::top_form() const {
    return button_.container().top_form();
}

HWND ControlButtonImpl::form_window() const {
    TopForm* top = top_form();
    return top != nullptr ? top->window() : nullptr;
}

}  // namespace tess::skin
