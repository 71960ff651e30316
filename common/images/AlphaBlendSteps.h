// The vector steps of the alpha blend (AlphaBlend.cpp explains the sum and
// the short forms for full and zero weights), shared by the row blend and
// the nine-grid blend so that both compile them into their own loops.
// Only for files that include <immintrin.h> on x86-64.
#pragma once

#include <immintrin.h>

#include "cpu/CpuDispatch.h"

namespace tess::alpha_steps {

// d + high16(2 (c - d) * y) for eight 16-bit channels.
inline __m128i blend_channels_sse2(__m128i c, __m128i d, __m128i y) {
    const __m128i x = _mm_sub_epi16(c, d);
    return _mm_add_epi16(d, _mm_mulhi_epi16(_mm_add_epi16(x, x), y));
}

// 128 a of both pixels of `c` (two pixels widened to 16-bit channels, the
// weight in the fourth) in all four channels of each.
inline __m128i spread_weight_sse2(__m128i c) {
    return _mm_slli_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF), 7);
}

// Four destination pixels blended with four packed ones.
inline __m128i blend4_sse2(__m128i d, __m128i b) {
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_and_si128(b, top);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(weights, top)) == 0xFFFF) {
        const __m128i above = _mm_min_epu8(_mm_subs_epu8(b, d), _mm_set1_epi8(1));
        return _mm_or_si128(_mm_sub_epi8(b, above), top);
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(weights, zero)) == 0xFFFF) {
        return _mm_or_si128(d, top);
    }
    const __m128i c_lo = _mm_unpacklo_epi8(b, zero);
    const __m128i c_hi = _mm_unpackhi_epi8(b, zero);
    const __m128i lo =
        blend_channels_sse2(c_lo, _mm_unpacklo_epi8(d, zero), spread_weight_sse2(c_lo));
    const __m128i hi =
        blend_channels_sse2(c_hi, _mm_unpackhi_epi8(d, zero), spread_weight_sse2(c_hi));
    return _mm_or_si128(_mm_packus_epi16(lo, hi), top);
}

TESS_CPU_TARGET_AVX2 inline __m256i blend_channels_avx2(__m256i c, __m256i d, __m256i y) {
    const __m256i x = _mm256_sub_epi16(c, d);
    return _mm256_add_epi16(d, _mm256_mulhi_epi16(_mm256_add_epi16(x, x), y));
}

// What the weights of eight packed pixels allow.
enum class Weights { kZero, kFull, kMixed };

// The weights are the fourth bytes: all 0xFF when no bit of them is clear
// in `b`, all 0 when no bit of them is set.
TESS_CPU_TARGET_AVX2 inline Weights weights_of(__m256i b) {
    const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    if (_mm256_testc_si256(b, top)) {
        return Weights::kFull;
    }
    return _mm256_testz_si256(b, top) ? Weights::kZero : Weights::kMixed;
}

// Eight pixels of weight 255. The fourth byte takes nothing off, so it
// stays the weight's 0xFF.
TESS_CPU_TARGET_AVX2 inline __m256i blend8_full_avx2(__m256i d, __m256i b) {
    const __m256i above = _mm256_min_epu8(_mm256_subs_epu8(b, d), _mm256_set1_epi32(0x00010101));
    return _mm256_sub_epi8(b, above);
}

// Eight pixels of weight 0.
TESS_CPU_TARGET_AVX2 inline __m256i blend8_zero_avx2(__m256i d) {
    return _mm256_or_si256(d, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Eight pixels of any weights. The unpacks work within each half of the
// register, so the low one holds pixels 0, 1 | 4, 5 and the high one
// 2, 3 | 6, 7, and the pack puts them back in order; one byte shuffle
// copies each pixel's weight into its four channels.
TESS_CPU_TARGET_AVX2 inline __m256i blend8_mixed_avx2(__m256i d, __m256i b) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i spread_lo =
        _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                         -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i spread_hi =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m256i y_lo = _mm256_slli_epi16(_mm256_shuffle_epi8(b, spread_lo), 7);
    const __m256i y_hi = _mm256_slli_epi16(_mm256_shuffle_epi8(b, spread_hi), 7);
    const __m256i lo =
        blend_channels_avx2(_mm256_unpacklo_epi8(b, zero), _mm256_unpacklo_epi8(d, zero), y_lo);
    const __m256i hi =
        blend_channels_avx2(_mm256_unpackhi_epi8(b, zero), _mm256_unpackhi_epi8(d, zero), y_hi);
    return _mm256_or_si256(_mm256_packus_epi16(lo, hi),
                           _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Eight pixels, by the shortest form their weights allow.
TESS_CPU_TARGET_AVX2 inline __m256i blend8_avx2(__m256i d, __m256i b) {
    switch (weights_of(b)) {
        case Weights::kFull:
            return blend8_full_avx2(d, b);
        case Weights::kZero:
            return blend8_zero_avx2(d);
        case Weights::kMixed:
            break;
    }
    return blend8_mixed_avx2(d, b);
}

TESS_CPU_TARGET_AVX2 inline __m256i load8(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

}  // namespace tess::alpha_steps
