// Where the keyboard's panel and its lens go on the screen, and the height
// of the shell's bottom bar as the keyboard reckons it. `f` is the screen's
// scale factor (common/fonts/ScreenScale.h).
//
// The keyboard goes by density: its bottom bar is 26 pixels on a 96 DPI
// screen and 52 on any other. The forms go by screen width instead
// (skin/format/DeviceFit.h); the two rules disagree on some screens, and
// the device's shell draws bars that both fit (emulator/DeviceLook.h).
#pragma once

#include <windows.h>

namespace tess::input_method {

// The shell's bottom bar, on which the docked panel stands.
constexpr int bottomBarHeight(int f) {
    return f == 1 ? 26 : 52;
}

// The panel: the keyboard's size, centred, standing on the bottom bar.
RECT panelRect(SIZE screen, int f, SIZE keyboard);

// The lens window: `lens` in size, centred, directly above a keyboard of
// height `keyboard_height` on the bottom bar.
RECT lensRect(SIZE screen, int f, int keyboard_height, SIZE lens);

}  // namespace tess::input_method
