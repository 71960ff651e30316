// What the system tells about the device's screen: the work area (the screen
// without the top bar and the bottom menu bar), as the device class and
// screen width give it, unless the shell has set its own.
#pragma once

#include <windows.h>

#include <functional>

namespace tess::platform {

RECT work_area();

// Lets the input panel side answer SPI_GETSIPINFO and SPI_SETSIPINFO (and
// any other action the windowing side does not know). The handler returns
// nullopt-like false for actions it does not take.
using SystemParameterHandler = std::function<BOOL(UINT action, UINT param, PVOID data, UINT ini)>;
void set_system_parameter_handler(SystemParameterHandler handler);

}  // namespace tess::platform
