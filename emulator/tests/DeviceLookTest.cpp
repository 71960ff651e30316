// The shell's bars on screens where the keyboard's rule (by density) and the
// forms' rule (by width) agree and where they do not: the docked keyboard
// never reaches into the bottom bar, and the forms' work area lies between
// the bars.
#include "emulator/DeviceLook.h"

#include <gtest/gtest.h>

#include "common/fonts/ScreenScale.h"
#include "input_method/PanelPlace.h"
#include "skin/format/DeviceFit.h"

using tess::device::DeviceClass;
using tess::device::DeviceSettings;
using tess::emulator::shell_bar_height;

TEST(ShellBars, BothTheKeyboardAndTheFormsFitBetweenThem) {
    struct Case {
        int width, height, dpi;
        DeviceClass device_class;
        int bar;
    } cases[] = {
        {240, 320, 96, DeviceClass::PocketPC, 26},    // both rules: 26
        {480, 640, 192, DeviceClass::PocketPC, 52},   // both rules: 52
        {480, 640, 96, DeviceClass::PocketPC, 26},    // keyboard 26, forms 52
        {240, 320, 192, DeviceClass::PocketPC, 26},   // keyboard 52, forms 26
        {640, 480, 131, DeviceClass::PocketPC, 52},   // any density but 96 doubles
        {240, 320, 96, DeviceClass::Smartphone, 26},  // keyboard 26, forms 27
        {176, 220, 96, DeviceClass::Smartphone, 20},  // forms lower: 20
        {300, 400, 96, DeviceClass::Smartphone, 26},  // forms have no bar there
    };
    for (const Case& c : cases) {
        DeviceSettings s;
        s.screen_width = c.width;
        s.screen_height = c.height;
        s.dpi = c.dpi;
        s.device_class = c.device_class;
        const int bar = shell_bar_height(s);
        EXPECT_EQ(bar, c.bar) << c.width << "x" << c.height << " at " << c.dpi;

        // The panel stands on the keyboard's own bottom bar: never lower
        // than the shell's bar.
        const int f = tess::scale_factor_of(c.dpi);
        const RECT panel = tess::input_method::panelRect({c.width, c.height}, f, {c.width, 100});
        EXPECT_LE(panel.bottom, c.height - bar) << c.width << " at " << c.dpi;
        // The forms' work area starts below the top bar and ends above the
        // bottom one.
        const auto work = tess::skin::work_area(c.width, c.height,
                                                c.device_class == DeviceClass::Smartphone, false);
        if (work.y > 0) {
            EXPECT_GE(work.y, bar) << c.width << " at " << c.dpi;
            EXPECT_LE(work.y + work.height, c.height - bar) << c.width << " at " << c.dpi;
        }
    }
}
