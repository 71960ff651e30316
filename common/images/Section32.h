// A 32-bit top-down DIB section, the layout of every image this code draws
// from its own pixels: rows top to bottom, four bytes a pixel (blue, green,
// red, spare), no padding.
#pragma once

#include <windows.h>

namespace tess {

// A width × height section made for `reference` (null for the screen), its
// pixels in *bits; null (and *bits null) when it cannot be made.
HBITMAP create_section32(HDC reference, int width, int height, void** bits);

}  // namespace tess
