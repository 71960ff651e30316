// The per-pixel step of drawing an image with an 8-bit alpha mask: each
// colour byte of the destination moves towards the image by alpha / 256,
// dst = ((src - dst) * alpha + dst * 256) >> 8, that is
// (src * alpha + dst * (256 - alpha)) >> 8, and the fourth byte becomes
// 0xFF. The plain form below works two channels per 32-bit word (red with
// blue, green alone) and is the reference; the row blend has vector forms
// for SSE2 and AVX2 (AlphaBlend.cpp) that give the same bytes.
//
// A row is blended from packed pixels: the image's colour in the three low
// bytes and its weight in the fourth, so that one stream carries both and
// the image's own fourth byte (a PNG's alpha) never reaches the weights.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tess {

inline uint32_t blend_alpha_pixel(uint32_t dst, uint32_t colour, uint32_t alpha) {
    uint32_t a = alpha & 0xFF;
    uint32_t na = 256 - a;
    uint32_t rb = (((colour & 0xFF00FF) * a + (dst & 0xFF00FF) * na) >> 8) & 0xFF00FF;
    uint32_t g = (((colour & 0x00FF00) * a + (dst & 0x00FF00) * na) >> 8) & 0x00FF00;
    return 0xFF000000u | rb | g;
}

// The colour of `colour` with the weight taken from the first (blue) byte of
// `alpha`, as an alpha image's grey pixel carries it.
inline uint32_t pack_alpha(uint32_t colour, uint32_t alpha) {
    return (colour & 0x00FFFFFF) | (alpha & 0xFF) << 24;
}

// dst[i] := blend_alpha_pixel(dst[i], packed[i], packed[i] >> 24).
void blend_alpha_row(uint32_t* dst, const uint32_t* packed, size_t count);

}  // namespace tess
