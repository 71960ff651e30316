/*
 * Starts from the plain work-area rule and, while the input panel is shown, takes the size from
 * its visible desktop.
 */
#include "skin/format/WorkAreaQuery.h"

#include <windows.h>

namespace tess::skin {

WorkArea query_work_area(int screen_width, int screen_height, bool smartphone, bool full_screen,
                         bool ask_input_panel) {
    WorkArea area = work_area(screen_width, screen_height, smartphone, full_screen);
    if (smartphone || !ask_input_panel || full_screen) {
        return area;
    }
    SIPINFO sip = {};
    sip.cbSize = sizeof(sip);
    if (SHSipInfo(SPI_GETSIPINFO, 0, &sip, 0) && (sip.fdwFlags & SIPF_ON) != 0) {
        area.width = sip.rcVisibleDesktop.right;
        // The bottom is a screen coordinate: 240 with y at 26 leaves 214.
        area.height = sip.rcVisibleDesktop.bottom - area.y;
    }
    return area;
}

}  // namespace tess::skin
