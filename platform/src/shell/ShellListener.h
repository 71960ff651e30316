// The shell's listener as the window code calls it: after a window of this
// process changed what it asks of the shell, and (with a null window) when a
// window of another process of the device did.
#pragma once

#include <windows.h>

namespace tess::platform {

void tell_shell_listener(HWND window);

}  // namespace tess::platform
