// Device contexts of windows: they draw straight onto the device's screen,
// in the window's client coordinates, clipped to what of the window is
// visible. The window manager computes that (its client rectangle cut by
// its parents, minus the windows above it) and hands it in; GetDC, BeginPaint
// and their releases are built on these two calls.
#pragma once

#include <vector>

#include "win/types.h"

namespace tess::platform::gdi {

// A context on the screen whose logical (0, 0) is `client_origin` on the
// screen and that draws only inside `visible_screen_rects` (screen
// coordinates, disjoint, so that each pixel is drawn once). Null when the
// screen cannot be had.
HDC open_window_dc(HWND window, POINT client_origin, std::vector<RECT> visible_screen_rects);

// Releases a context from open_window_dc; other contexts and stale handles
// are left alone.
void close_window_dc(HDC hdc);

// The window a context of open_window_dc belongs to, or null.
HWND window_of_dc(HDC hdc);

}  // namespace tess::platform::gdi
