// A close button on a Pocket PC: drawn and focusable as any button, and a
// click asks the form's window to close.
#pragma once

#include "skin/controls/button/ControlButtonImpl.h"

namespace tess::skin {

class ControlButtonImplClosePocket : public ControlButtonImpl {
  public:
    explicit ControlButtonImplClosePocket(ControlButtonBase& button);

    void on_click(const ClickRecord& click) override;
};

// Posts WM_CLOSE to `window` after logging `line`; the close buttons of
// both device classes share it.
void post_close(HWND window, const char16_t* line);

}  // namespace tess::skin
