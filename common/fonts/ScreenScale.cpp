/*
 * Borrows the screen's context just long enough to read its vertical resolution, then classifies
 * it.
 */
#include "common/fonts/ScreenScale.h"

#include <windows.h>

namespace tess {

int screen_scale_factor() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return 1;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return scale_factor_of(dpi);
}

}  // namespace tess
