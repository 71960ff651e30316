// Where input goes: the foreground window, the window that has the keyboard
// focus for it, and the window that holds the pen. The device's input
// injection reads these.
#pragma once

#include <windows.h>

namespace tess::platform {

HWND foreground_window();
// The focus window of the foreground window's thread (the foreground
// window itself when nothing inside has the focus); without a foreground
// window, the calling thread's focus.
HWND input_focus();
// The window that holds the pen capture, whichever thread set it.
HWND pointer_capture();

}  // namespace tess::platform
