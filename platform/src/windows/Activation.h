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
// Another process took the activation: the window that had it hears
// WM_ACTIVATE (WA_INACTIVE) and this process has no foreground window.
void lost_activation();
// The process owning the device's active window when it is another one,
// else 0.
int active_elsewhere();

}  // namespace tess::platform
