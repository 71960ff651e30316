// A PNG file as a bitmap: the built-in decoder's pixels in a 32-bit top-down
// DIB section, blue, green, red, alpha.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace tess {

// Null when the file has no readable header. A file damaged after its
// header still gives a bitmap with what could be decoded.
HBITMAP png_bitmap(std::span<const uint8_t> file);

}  // namespace tess
