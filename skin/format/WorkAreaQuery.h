// The work area as a form window asks for it: the work-area rule, and on a
// Pocket PC, when asked, the input panel's visible desktop instead while the
// panel is shown and full-screen mode is off.
#pragma once

#include "skin/format/DeviceFit.h"

namespace tess::skin {

WorkArea query_work_area(int screen_width, int screen_height, bool smartphone, bool full_screen,
                         bool ask_input_panel);

}  // namespace tess::skin
