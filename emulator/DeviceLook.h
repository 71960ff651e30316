// Sizes and colours of the emulated device's shell, shared by the bars, the
// notes application and the input panel host so that they fit together.
#pragma once

#include <windows.h>

#include "platform/device/Device.h"

namespace tess::emulator {

// The height of the shell's top and bottom bars. Two programs reckon with
// them by different rules: the keyboard stands its panel on a bottom bar
// as high as the screen's density says (input_method/PanelPlace.h), the
// forms fit a work area below and above bars as high as the screen's width
// and the device class say (skin/format/DeviceFit.h). The bars follow the
// keyboard's rule, so that the panel stands right on the bottom bar, and
// are lowered to the forms' rule where that one is lower, so that no form
// reaches under a bar; where the forms' rule has no bar for the screen (a
// Smartphone of another width) the keyboard's rule stands. Both rules agree
// on the usual screens (240 x 320 at 96 DPI, 480 x 640 at 192).
int shell_bar_height(const device::DeviceSettings& settings);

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
// Fills `r` with a solid colour, as the shell's pieces paint their areas.
void fill_rect(HDC dc, const RECT& r, COLORREF colour);

}  // namespace tess::emulator
