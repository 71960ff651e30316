// The device shell's desktop: one window under every other, over the whole
// screen, in the shell's own colour. What no program covers (the strips
// beside an input panel narrower than the screen) shows the desktop, as on
// the device, instead of an undrawn screen. It never takes the focus, and
// a tap on it does nothing.
#pragma once

#include <windows.h>

#include "emulator/DeviceLook.h"

namespace tess::emulator {

class ShellDesktop {
  public:
    // The desktop's colour, for tests that look for it on the screen.
    static constexpr COLORREF kColour = RGB(58, 96, 150);

    explicit ShellDesktop(const DeviceLook& look);
    ~ShellDesktop();
    ShellDesktop(const ShellDesktop&) = delete;
    ShellDesktop& operator=(const ShellDesktop&) = delete;

    HWND window() const { return window_; }

  private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    HWND window_ = nullptr;
};

}  // namespace tess::emulator
