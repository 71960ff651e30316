// The per-pixel step of drawing an image with an 8-bit alpha mask: each
// colour byte of the destination moves towards the image by alpha / 256,
// dst = ((src - dst) * alpha + dst * 256) >> 8, and the fourth byte becomes
// 0xFF. Red and blue are blended together in one 32-bit word (each lane
// stays below 2^16 since the result is a convex sum times 256), so the loop
// has no branches and vectorises.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tess {

// `alpha` pixels carry the alpha in their first (blue) byte.
inline void blend_alpha_row(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha,
                            size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t a = alpha[i] & 0xFF;
        uint32_t na = 256 - a;
        uint32_t s = colour[i];
        uint32_t d = dst[i];
        uint32_t rb = (((s & 0xFF00FF) * a + (d & 0xFF00FF) * na) >> 8) & 0xFF00FF;
        uint32_t g = (((s & 0x00FF00) * a + (d & 0x00FF00) * na) >> 8) & 0x00FF00;
        dst[i] = 0xFF000000u | rb | g;
    }
}

}  // namespace tess
