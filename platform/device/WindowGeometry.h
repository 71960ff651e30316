// Where a window's client area lies on the one screen, and which parts of it
// can be seen: clipped by every parent's client area and by the screen,
// minus the windows in front of it at every level of the tree (topmost
// windows included), minus its own children when it has WS_CLIPCHILDREN.
// Device contexts of windows draw through exactly these rectangles, so a
// window paints straight onto the screen without touching what covers it.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

namespace tess::platform {

struct WindowGeometry {
    POINT client_origin{};            // screen coordinates of client (0, 0)
    std::vector<RECT> visible_rects;  // screen coordinates, not overlapping
};

// Nothing when `hwnd` is not a live window of this process. A hidden
// window (or one with a hidden ancestor) has no visible rectangles.
std::optional<WindowGeometry> window_geometry(HWND hwnd);

// Removes `cut` from every rectangle of `rects`, splitting as needed.
void subtract_rect(std::vector<RECT>& rects, const RECT& cut);

}  // namespace tess::platform
