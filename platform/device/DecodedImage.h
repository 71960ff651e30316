// The one form every decoder of the image decompressor produces, and every
// output depth is made from: rows top to bottom, one 32-bit word per pixel
// holding 0x00RRGGBB, so that in memory the bytes are blue, green, red, 0 as
// in a 32-bit DIB section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tess::platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What a decoder may allocate. A file's header can claim any size; nothing
// is allocated for a picture beyond these bounds, however few bytes follow.
struct DecodeLimits {
    int max_width = 10000;
    int max_height = 10000;
    // 16 M pixels, 64 MB as 32-bit words: far beyond any skin picture.
    uint64_t max_pixels = uint64_t{1} << 24;

    bool allows(int64_t width, int64_t height) const {
        return width > 0 && height > 0 && width <= max_width && height <= max_height &&
               static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= max_pixels;
    }
};

// Allocates `out` for width × height pixels, all 0 (black).
inline void allocate(DecodedImage& out, int width, int height) {
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

constexpr uint32_t pack_rgb(uint32_t r, uint32_t g, uint32_t b) {
    return (r << 16) | (g << 8) | b;
}

}  // namespace tess::platform
