// The device side of the composition string: an input method that has
// finished composing a text hands it to the window with the focus, which
// is sent WM_IME_COMPOSITION with GCS_RESULTSTR and may read the text
// (ImmGetCompositionStringW) while it handles the message.
#pragma once

#include <windows.h>

#include <string>

namespace tess::device {

class Composition {
  public:
    // Sends `window` the finished `text`; false for a window that does not
    // exist. Returns when the window has handled the message.
    static bool finish(HWND window, const std::u16string& text);
};

}  // namespace tess::device
