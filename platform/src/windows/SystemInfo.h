// What the system tells about the device's screen: the work area (the screen
// without the top bar and the bottom menu bar), as the device class and
// screen width give it, unless the shell has set its own.
#pragma once

#include <windows.h>

#include "SystemParameters.h"

namespace tess::platform {

RECT work_area();

}  // namespace tess::platform
