// Activation and focus changes shared by the window functions: showing,
// placing and clicking a top-level window activate it.
#pragma once

#include <windows.h>

namespace tess::platform {

// Whether showing or placing `hwnd` activates it: top-level windows do,
// unless they are tool windows or ask not to be activated.
bool activates_when_shown(HWND hwnd);
// Makes the top-level window of `hwnd` the active one of its thread (and
// the foreground): WM_ACTIVATE to the old and the new, focus to the new
// unless the focus is already inside it. Returns the previously active one.
HWND activate_window(HWND hwnd);
// Moves focus away from a window that is hidden, disabled or destroyed.
void forget_focus_in(HWND hwnd);

}  // namespace tess::platform
