/*
 * A click ends as a posted WM_CLOSE on the form's window, logged just before it is posted.
 */
#include "skin/controls/button/ControlButtonImplClosePocket.h"

#include "common/log/Log.h"

namespace tess::skin {

void post_close(HWND window, const char16_t* line) {
    get_log().write(line);
    // Posted rather than sent, so the click handler returns before the window handles the close.
    PostMessageW(window, WM_CLOSE, 0, 0);
}

ControlButtonImplClosePocket::ControlButtonImplClosePocket(ControlButtonBase& button)
    : ControlButtonImpl(button, true, true) {}

void ControlButtonImplClosePocket::on_click(const ClickRecord&) {
    post_close(form_window(), u"ControlButtonImplClosePocket WM_CLOSE sent\n");
}

}  // namespace tess::skin
