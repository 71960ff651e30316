/*
 * Reuses the soft-key part with an empty slot name and overrides only the click, which hands the
 * form's window to post_close.
 */
#include "skin/controls/button/ControlButtonCloseSmartphone.h"

#include "skin/controls/button/ControlButtonImplClosePocket.h"

namespace tess::skin {

ControlButtonCloseSmartphone::ControlButtonCloseSmartphone(ControlButtonBase& button)
    : ControlButtonImplSoftKey(button, u"") {}

void ControlButtonCloseSmartphone::on_click(const ClickRecord&) {
    post_close(form_window(), u"ControlButtonCloseSmartphone WM_CLOSE sent\n");
}

}  // namespace tess::skin
