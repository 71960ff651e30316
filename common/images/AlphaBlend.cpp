// The alpha blend of a row, in a plain form (the reference, AlphaBlend.h)
// and in vector forms chosen by the processor (cpu/CpuDispatch.h). The
// vector forms use the same sum rewritten:
//   (c * a + d * (256 - a)) >> 8 = d + floor((c - d) * a / 256),
// exact because d * 256 is a whole multiple of 256. With x = 2 (c - d) and
// y = 128 a, both fit signed 16-bit lanes and the high half of x * y is that
// floor, so each channel costs a subtract, a doubling, one multiply-high and
// an add.
#include "common/images/AlphaBlend.h"

#include "cpu/CpuDispatch.h"

#if TESS_CPU_X86
#include <immintrin.h>
#endif

namespace tess {

namespace {

void blend_plain(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        dst[i] = blend_alpha_pixel(dst[i], colour[i], alpha[i]);
    }
}

#if TESS_CPU_X86

// d + high16(2 (c - d) * y) for eight 16-bit channels.
inline __m128i blend_channels_sse2(__m128i c, __m128i d, __m128i y) {
    const __m128i x = _mm_sub_epi16(c, d);
    return _mm_add_epi16(d, _mm_mulhi_epi16(_mm_add_epi16(x, x), y));
}

// Four pixels a step. SSE2 has no byte shuffle: the alpha of each pixel is
// spread over its four channels with unpacks.
void blend_sse2(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha, size_t count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low_byte = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
        // 128 a in both 16-bit halves of each pixel's 32 bits.
        __m128i a = _mm_slli_epi32(
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i)), low_byte),
            7);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i lo = blend_channels_sse2(
            _mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a));
        const __m128i hi = blend_channels_sse2(
            _mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
    blend_plain(dst + i, colour + i, alpha + i, count - i);
}

TESS_CPU_TARGET_AVX2 inline __m256i blend_channels_avx2(__m256i c, __m256i d, __m256i y) {
    const __m256i x = _mm256_sub_epi16(c, d);
    return _mm256_add_epi16(d, _mm256_mulhi_epi16(_mm256_add_epi16(x, x), y));
}

// Four pixels widened to 16-bit channels.
TESS_CPU_TARGET_AVX2 inline __m256i widen(const uint32_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Eight pixels a step: each half of a register holds two pixels' channels,
// and one byte shuffle copies each pixel's 128 a (widened, two bytes) into
// its four channels.
TESS_CPU_TARGET_AVX2 void blend_avx2(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha,
                                     size_t count) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 0, 1, 0,
                                            1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i a0 = _mm256_slli_epi16(_mm256_shuffle_epi8(widen(alpha + i), spread), 7);
        const __m256i a1 = _mm256_slli_epi16(_mm256_shuffle_epi8(widen(alpha + i + 4), spread), 7);
        const __m256i first = blend_channels_avx2(widen(colour + i), widen(dst + i), a0);
        const __m256i second = blend_channels_avx2(widen(colour + i + 4), widen(dst + i + 4), a1);
        // The pack works within each half: pixels 0, 1, 4, 5 | 2, 3, 6, 7.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(packed, opaque));
    }
    blend_sse2(dst + i, colour + i, alpha + i, count - i);
}

using RowBlend = void (*)(uint32_t*, const uint32_t*, const uint32_t*, size_t);
constexpr cpu::CpuKernels<RowBlend> kRowBlend{blend_sse2, blend_avx2};

#else

using RowBlend = void (*)(uint32_t*, const uint32_t*, const uint32_t*, size_t);
constexpr cpu::CpuKernels<RowBlend> kRowBlend{blend_plain};

#endif

}  // namespace

void blend_alpha_row(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha, size_t count) {
    kRowBlend.pick()(dst, colour, alpha, count);
}

}  // namespace tess
