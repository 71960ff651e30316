// Writes pixels as a 24-bit Windows bitmap file (BITMAPFILEHEADER,
// BITMAPINFOHEADER, bottom-up rows padded to four bytes), the format both
// the platform's decompressor and the raw reader of archive entries take.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tess::skinc {

// `rgba` holds width * height pixels, red, green, blue, alpha, rows top to
// bottom; the alpha is left out, as a picture beside a skin is drawn
// without it.
std::vector<uint8_t> bmp_from_rgba(uint32_t width, uint32_t height, std::span<const uint8_t> rgba);

}  // namespace tess::skinc
