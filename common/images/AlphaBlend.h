// The per-pixel step of drawing an image with an 8-bit alpha mask: each
// colour byte of the destination moves towards the image by alpha / 256,
// dst = ((src - dst) * alpha + dst * 256) >> 8, that is
// (src * alpha + dst * (256 - alpha)) >> 8, and the fourth byte becomes
// 0xFF. Every intermediate is a convex sum times 256, below 2^16, so the
// channels are worked in 16-bit lanes: eight at once with SSE2, and two per
// 32-bit word (red with blue, green alone) in the plain loop, which gives
// the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tess {

inline uint32_t blend_alpha_pixel(uint32_t dst, uint32_t colour, uint32_t alpha) {
    uint32_t a = alpha & 0xFF;
    uint32_t na = 256 - a;
    uint32_t rb = (((colour & 0xFF00FF) * a + (dst & 0xFF00FF) * na) >> 8) & 0xFF00FF;
    uint32_t g = (((colour & 0x00FF00) * a + (dst & 0x00FF00) * na) >> 8) & 0x00FF00;
    return 0xFF000000u | rb | g;
}

// `alpha` pixels carry the alpha in their first (blue) byte.
inline void blend_alpha_row(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha,
                            size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i low_byte = _mm_set1_epi32(0xFF);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
        __m128i a =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i)), low_byte);
        // Each pixel's alpha in all four of its 16-bit channel lanes.
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        __m128i a_lo = _mm_unpacklo_epi32(a, a);
        __m128i a_hi = _mm_unpackhi_epi32(a, a);
        __m128i lo =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), a_lo),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, a_lo)));
        __m128i hi =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), a_hi),
                          _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, a_hi)));
        __m128i out = _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(out, opaque));
    }
#endif
    for (; i < count; ++i) {
        dst[i] = blend_alpha_pixel(dst[i], colour[i], alpha[i]);
    }
}

}  // namespace tess
