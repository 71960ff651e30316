// Sizes and colours of the emulated device's shell, shared by the bars, the
// notes application and the input panel host so that they fit together.
#pragma once

#include <windows.h>

namespace tess::emulator {

struct DeviceLook {
    // 1 at 96 DPI, 2 otherwise, like every program of the device.
    int scale = 1;
    int bar_height = 26;
    int screen_width = 240;
    int screen_height = 320;

    static DeviceLook current();
    // The area between the bars.
    RECT work_area() const { return {0, bar_height, screen_width, screen_height - bar_height}; }
};

// A font of the shell in device pixels, Tahoma like the device's own.
HFONT create_shell_font(int pixel_height, bool bold);

}  // namespace tess::emulator
