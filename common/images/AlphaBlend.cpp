// The alpha blend of a row of packed pixels, in a plain form (the
// reference, AlphaBlend.h) and in vector forms chosen by the processor
// (cpu/CpuDispatch.h). The vector forms use the same sum rewritten:
//   (c * a + d * (256 - a)) >> 8 = d + floor((c - d) * a / 256),
// exact because d * 256 is a whole multiple of 256. With x = 2 (c - d) and
// y = 128 a, both fit signed 16-bit lanes and the high half of x * y is that
// floor, so each channel costs a subtract, a doubling, one multiply-high and
// an add.
//
// Most pixels of a skin's pictures weigh 255 or 0, and a step whose pixels
// all do takes a shorter form that gives the same bytes: weight 0 leaves
// the colour as it is (only the fourth byte becomes 0xFF), and weight 255
// gives (255 c + d) >> 8 = c - ceil((c - d) / 256), that is c - 1 where
// c > d and c elsewhere: a saturating subtract, a minimum and a subtract.
//
// A row that does not fill whole steps ends with one step laid over the
// last full width: it is computed from the destination as it was before
// the row began and stored last, so the pixels it shares with the step
// before it get the same bytes twice.
#include "common/images/AlphaBlend.h"

#include "cpu/CpuDispatch.h"

#if TESS_CPU_X86
#include "common/images/AlphaBlendSteps.h"
#endif

namespace tess {

namespace {

void blend_plain(uint32_t* dst, const uint32_t* packed, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        dst[i] = blend_alpha_pixel(dst[i], packed[i], packed[i] >> 24);
    }
}

#if TESS_CPU_X86

using alpha_steps::blend4_sse2;
using alpha_steps::blend8_avx2;
using alpha_steps::load8;

inline __m128i load4(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void blend_sse2(uint32_t* dst, const uint32_t* packed, size_t count) {
    if (count < 4) {
        blend_plain(dst, packed, count);
        return;
    }
    const size_t last = count - 4;
    const __m128i tail = blend4_sse2(load4(dst + last), load4(packed + last));
    for (size_t i = 0; i < last; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         blend4_sse2(load4(dst + i), load4(packed + i)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + last), tail);
}

TESS_CPU_TARGET_AVX2 void blend_avx2(uint32_t* dst, const uint32_t* packed, size_t count) {
    if (count < 8) {
        blend_sse2(dst, packed, count);
        return;
    }
    const size_t last = count - 8;
    const __m256i tail = blend8_avx2(load8(dst + last), load8(packed + last));
    for (size_t i = 0; i < last; i += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            blend8_avx2(load8(dst + i), load8(packed + i)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), tail);
}

using RowBlend = void (*)(uint32_t*, const uint32_t*, size_t);
constexpr cpu::CpuKernels<RowBlend> kRowBlend{blend_sse2, blend_avx2};

#else

using RowBlend = void (*)(uint32_t*, const uint32_t*, size_t);
constexpr cpu::CpuKernels<RowBlend> kRowBlend{blend_plain};

#endif

}  // namespace

void blend_alpha_row(uint32_t* dst, const uint32_t* packed, size_t count) {
    kRowBlend.pick()(dst, packed, count);
}

}  // namespace tess
