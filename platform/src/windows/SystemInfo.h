// What the system tells about the device's screen: the work area, which the
// shell sets to the screen between the bars it draws; the whole screen
// while no shell has set one.
#pragma once

#include <windows.h>

namespace tess::platform {

RECT work_area();

}  // namespace tess::platform
