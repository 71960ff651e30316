// The shell's input-panel button: a window of its own in the middle of the
// bottom bar. On the device it stands between the two soft keys, so the
// soft keys leave its span free and a menu bar puts it back above itself.
#pragma once

#include <windows.h>

namespace tess::device {

// The window class of the button, which a new menu bar raises above itself.
inline constexpr const WCHAR* kSipButtonClass = u"sip_button";
// Posted to the button by a new menu bar, of any process of the device: the
// button brings itself back in front.
inline constexpr UINT kRaiseSipButton = WM_APP + 0x100;

// The button's left and right edge (top and bottom left 0) in a bar of
// `bar_width` at `scale` (1 at 96 DPI, 2 otherwise).
inline RECT sip_button_span(int bar_width, int scale) {
    const int width = 36 * scale;
    const int left = (bar_width - width) / 2;
    return RECT{left, 0, left + width, 0};
}

}  // namespace tess::device
