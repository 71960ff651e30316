// Blending a row of glyph coverage onto 32-bit pixels in the text colour:
// d := (d × (255 − a) + c × a) ÷ 255 per channel, rounded, the spare byte
// cleared. Labels are drawn often, so the row runs four pixels at a time in
// 16-bit lanes where the processor has SSE2 (every x86-64 has), and one at a
// time elsewhere and for the tail.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tess::platform::gdi {

// x ÷ 255 rounded, exact for x ≤ 255 × 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t blend_pixel(uint32_t d, uint32_t c, uint32_t a) {
    uint32_t inv = 255 - a;
    uint32_t r = div255(((d >> 16) & 0xff) * inv + ((c >> 16) & 0xff) * a);
    uint32_t g = div255(((d >> 8) & 0xff) * inv + ((c >> 8) & 0xff) * a);
    uint32_t b = div255((d & 0xff) * inv + (c & 0xff) * a);
    return r << 16 | g << 8 | b;
}

inline void blend_row(uint32_t* d, const uint8_t* coverage, int n, uint32_t colour) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i all = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i rgb = _mm_set1_epi32(0x00ffffff);
    for (; i + 4 <= n; i += 4) {
        uint32_t a4;
        __builtin_memcpy(&a4, coverage + i, 4);
        if (a4 == 0) {
            continue;
        }
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(a4));
        a = _mm_unpacklo_epi8(a, a);   // a0 a0 a1 a1 a2 a2 a3 a3
        a = _mm_unpacklo_epi16(a, a);  // each coverage four times
        __m128i a_lo = _mm_unpacklo_epi8(a, zero), a_hi = _mm_unpackhi_epi8(a, zero);
        __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i d_lo = _mm_unpacklo_epi8(px, zero), d_hi = _mm_unpackhi_epi8(px, zero);
        auto mix = [&](__m128i dv, __m128i av) {
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(dv, _mm_sub_epi16(all, av)),
                                      _mm_mullo_epi16(c16, av));
            x = _mm_add_epi16(x, half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        __m128i out = _mm_packus_epi16(mix(d_lo, a_lo), mix(d_hi, a_hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(out, rgb));
    }
#endif
    for (; i < n; ++i) {
        if (coverage[i] != 0) {
            d[i] = blend_pixel(d[i], colour, coverage[i]);
        }
    }
}

}  // namespace tess::platform::gdi
