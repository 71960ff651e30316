#include "common/images/AlphaBlend.h"

#include "cpu/CpuDispatch.h"

#if TESS_CPU_X86
#include <immintrin.h>
#endif

namespace tess {

namespace {

#if TESS_CPU_X86

// One step of 16-bit lanes: (s * a + d * (256 - a)) >> 8 for the channels
// of the pixels in `s` and `d` whose alphas are spread over `a`.
#define TESS_BLEND_STEP(V, unpacklo8, unpackhi8, unpacklo32, unpackhi32, mullo16, add16, sub16, \
                        srli16, packus16, or_, and_, slli32)                                    \
    do {                                                                                        \
        V a = and_(alpha_v, low_byte);                                                          \
        a = or_(a, slli32(a, 16));                                                              \
        V a_lo = unpacklo32(a, a);                                                              \
        V a_hi = unpackhi32(a, a);                                                              \
        V lo = add16(mullo16(unpacklo8(s, zero), a_lo),                                         \
                     mullo16(unpacklo8(d, zero), sub16(full, a_lo)));                           \
        V hi = add16(mullo16(unpackhi8(s, zero), a_hi),                                         \
                     mullo16(unpackhi8(d, zero), sub16(full, a_hi)));                           \
        out = or_(packus16(srli16(lo, 8), srli16(hi, 8)), opaque);                              \
    } while (false)

size_t blend_sse2(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha, size_t count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low_byte = _mm_set1_epi32(0xFF);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
        __m128i alpha_v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
        __m128i out;
        TESS_BLEND_STEP(__m128i, _mm_unpacklo_epi8, _mm_unpackhi_epi8, _mm_unpacklo_epi32,
                        _mm_unpackhi_epi32, _mm_mullo_epi16, _mm_add_epi16, _mm_sub_epi16,
                        _mm_srli_epi16, _mm_packus_epi16, _mm_or_si128, _mm_and_si128,
                        _mm_slli_epi32);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    return i;
}

// The unpacks and the pack work within each 128-bit half, so the pixels
// come back in their places.
TESS_CPU_TARGET_AVX2 size_t blend_avx2(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha,
                                       size_t count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low_byte = _mm256_set1_epi32(0xFF);
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colour + i));
        __m256i alpha_v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(alpha + i));
        __m256i out;
        TESS_BLEND_STEP(__m256i, _mm256_unpacklo_epi8, _mm256_unpackhi_epi8, _mm256_unpacklo_epi32,
                        _mm256_unpackhi_epi32, _mm256_mullo_epi16, _mm256_add_epi16,
                        _mm256_sub_epi16, _mm256_srli_epi16, _mm256_packus_epi16, _mm256_or_si256,
                        _mm256_and_si256, _mm256_slli_epi32);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    return i + blend_sse2(dst + i, colour + i, alpha + i, count - i);
}

#undef TESS_BLEND_STEP

// Blends the front of a row and returns how many pixels it took.
using WideBlend = size_t (*)(uint32_t*, const uint32_t*, const uint32_t*, size_t);
constexpr cpu::CpuKernels<WideBlend> kWideBlend{blend_sse2, blend_avx2};

#endif

}  // namespace

void blend_alpha_row(uint32_t* dst, const uint32_t* colour, const uint32_t* alpha, size_t count) {
    size_t i = 0;
#if TESS_CPU_X86
    i = kWideBlend.pick()(dst, colour, alpha, count);
#endif
    for (; i < count; ++i) {
        dst[i] = blend_alpha_pixel(dst[i], colour[i], alpha[i]);
    }
}

}  // namespace tess
