// The lens composition. A pixel counts as "nothing drawn" when its three
// colour bytes are 0; the fourth byte of a GDI pixel carries no meaning and is
// ignored. Interpolation uses the 8-bit fractions of the map:
//   top    = (c00 * (256 - fx) + c01 * fx) >> 8
//   bottom = (c10 * (256 - fx) + c11 * fx) >> 8
//   v      = (top * (256 - fy) + bottom * fy) >> 8
//   out    = (background >> 1) + (v >> 1), fourth byte 0.
// Every product and sum stays below 2^16, which is what lets the vector form
// work in 16-bit lanes and still match the scalar form bit for bit.
#include "input_method/LensComposer.h"

#include <cstring>

#include "cpu/CpuDispatch.h"

#if TESS_CPU_X86
#include <immintrin.h>
#endif

namespace tess::input_method {

namespace {

constexpr uint32_t kColour = 0x00FFFFFF;

inline uint32_t blendHalf(uint32_t background, uint32_t v) {
    return ((background >> 1) & 0x007F7F7F) + ((v >> 1) & 0x007F7F7F);
}

inline uint32_t interpolate(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, int fx,
                            int fy) {
    uint32_t v = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c00 = (p00 >> shift) & 0xFF;
        const uint32_t c01 = (p01 >> shift) & 0xFF;
        const uint32_t c10 = (p10 >> shift) & 0xFF;
        const uint32_t c11 = (p11 >> shift) & 0xFF;
        const uint32_t top = (c00 * (256 - fx) + c01 * fx) >> 8;
        const uint32_t bottom = (c10 * (256 - fx) + c11 * fx) >> 8;
        v |= ((top * (256 - fy) + bottom * fy) >> 8) << shift;
    }
    return v;
}

inline void composePixel(const LensFrame& f, int i) {
    const LensFraction fr = f.map_fraction[i];
    if (fr.fy == -1) {
        f.output[i] = f.background[i];
        return;
    }
    const int s = f.map_source[i];
    const uint32_t p00 = f.source[s];
    const uint32_t p01 = f.source[s + 1];
    const uint32_t p10 = f.source[s + f.w];
    const uint32_t p11 = f.source[s + f.w + 1];
    if ((p00 & kColour) == 0 || (p01 & kColour) == 0 || (p10 & kColour) == 0 ||
        (p11 & kColour) == 0) {
        f.output[i] = f.background[i];
        return;
    }
    f.output[i] = blendHalf(f.background[i], interpolate(p00, p01, p10, p11, fr.fx, fr.fy));
}

// The top memory row has no row above it: it blends its source pixel as it is.
void composeTopRow(const LensFrame& f) {
    const int n = f.w * f.h;
    for (int i = n - f.w; i < n; ++i) {
        const uint32_t p = f.source[f.map_source[i]];
        if ((p & kColour) == 0 || f.map_fraction[i].fx == -1) {
            f.output[i] = f.background[i];
        } else {
            f.output[i] = blendHalf(f.background[i], p);
        }
    }
}

bool usable(const LensFrame& f) {
    return f.source && f.background && f.output && f.map_source && f.map_fraction && f.w > 0 &&
           f.h > 0;
}

#if TESS_CPU_X86

// Eight pixels at a time. Each pixel's lower and upper neighbour pairs are
// two 64-bit loads (gathers are slow on many processors, and the pairs are
// adjacent in memory), so a register holds four pixels as (left, right)
// pairs. A byte shuffle spreads one pixel's pair into 16-bit lanes with the
// left and right value of each channel side by side, so that one
// multiply-add gives c00 * (256 - fx) + c01 * fx for all four channels; the
// vertical step does the same with (top, bottom) side by side.
TESS_CPU_TARGET_AVX2 inline __m256i loadPairs(const uint32_t* p, const int* s, int offset) {
    uint64_t q[4];
    for (int j = 0; j < 4; ++j) {
        std::memcpy(&q[j], p + s[j] + offset, 8);
    }
    return _mm256_set_epi64x(static_cast<long long>(q[3]), static_cast<long long>(q[2]),
                             static_cast<long long>(q[1]), static_cast<long long>(q[0]));
}

// Four pixels a, b (lane 0) and c, d (lane 1): the interpolated values
// halved, as 16-bit channels of a, b | c, d, and the "show the background"
// flags in the even 32-bit lanes.
struct Quad {
    __m256i value;
    __m256i empty;
};

// c_left * (256 - fx) + c_right * fx for the four channels of one pixel per
// lane, before the shift by 8 (each below 2^16).
TESS_CPU_TARGET_AVX2 inline __m256i across(__m256i pairs, __m256i spread, __m256i wx) {
    return _mm256_madd_epi16(_mm256_shuffle_epi8(pairs, spread), wx);
}

// (top * (256 - fy) + bottom * fy) >> 8 channel by channel, halved for the
// blend: >> 9 of the sum, which is (v >> 1) exactly. top and bottom come
// unshifted from `across`; the shifts put top >> 8 in the low and
// bottom >> 8 in the high half of each 32-bit lane in one blend.
TESS_CPU_TARGET_AVX2 inline __m256i downHalved(__m256i top, __m256i bottom, __m256i wy) {
    const __m256i side_by_side =
        _mm256_blend_epi16(_mm256_srli_epi32(top, 8), _mm256_slli_epi32(bottom, 8), 0xAA);
    return _mm256_srli_epi32(_mm256_madd_epi16(side_by_side, wy), 9);
}

TESS_CPU_TARGET_AVX2 inline Quad composeQuad(const LensFrame& f, int i) {
    // Spread the first (or second) pair of each lane: channel k of the left
    // pixel next to channel k of the right one, zero-extended to 16 bits.
    const __m256i spread_first =
        _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 0, -1, 4, -1, 1,
                         -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m256i spread_second =
        _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, 8, -1, 12,
                         -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    const __m256i colour = _mm256_set1_epi32(static_cast<int>(kColour));
    const __m256i full = _mm256_set1_epi32(256);
    const __m256i minus_one = _mm256_set1_epi32(-1);
    const __m256i zero = _mm256_setzero_si256();

    const int* s = f.map_source + i;
    const __m256i lower = loadPairs(f.source, s, 0);
    const __m256i upper = loadPairs(f.source, s, f.w);

    // (fx, fy) of the four pixels become (256 - fx, fx) and (256 - fy, fy)
    // as pairs of 16-bit weights.
    const __m256i fr = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.map_fraction + i));
    const __m256i weights = _mm256_or_si256(_mm256_sub_epi32(full, fr), _mm256_slli_epi32(fr, 16));
    const __m256i wx_first = _mm256_shuffle_epi32(weights, 0x00);
    const __m256i wy_first = _mm256_shuffle_epi32(weights, 0x55);
    const __m256i wx_second = _mm256_shuffle_epi32(weights, 0xAA);
    const __m256i wy_second = _mm256_shuffle_epi32(weights, 0xFF);

    const __m256i first = downHalved(across(lower, spread_first, wx_first),
                                     across(upper, spread_first, wx_first), wy_first);
    const __m256i second = downHalved(across(lower, spread_second, wx_second),
                                      across(upper, spread_second, wx_second), wy_second);

    // A neighbour with no colour in either row: the smaller colour is 0.
    __m256i empty = _mm256_cmpeq_epi32(
        _mm256_min_epu32(_mm256_and_si256(lower, colour), _mm256_and_si256(upper, colour)), zero);
    empty = _mm256_or_si256(empty, _mm256_srli_epi64(empty, 32));
    empty = _mm256_or_si256(empty, _mm256_cmpeq_epi32(fr, minus_one));
    return {_mm256_packus_epi32(first, second), empty};
}

// The even lanes of a and b, in order: four pixels of each.
TESS_CPU_TARGET_AVX2 inline __m256i evenLanes(__m256i a, __m256i b) {
    const __m256 packed =
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(packed), 0xD8);
}

// Covers the pixels below `end`, which must leave every pair read inside the
// lens; returns where the scalar form takes over.
TESS_CPU_TARGET_AVX2 int composeRowsAvx2(const LensFrame& frame, int end) {
    // A local copy: the output stores could otherwise alias the caller's
    // frame, and every pointer would be loaded again after each store.
    const LensFrame f = frame;
    const __m256i half = _mm256_set1_epi32(0x007F7F7F);
    const __m256i minus_one = _mm256_set1_epi32(-1);
    int i = 0;
    for (; i + 8 <= end; i += 8) {
        // Runs of pixels outside the circle (the corners) show the background.
        const __m256i fa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.map_fraction + i));
        const __m256i fb =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.map_fraction + i + 4));
        const __m256i outside =
            _mm256_and_si256(_mm256_cmpeq_epi32(fa, minus_one), _mm256_cmpeq_epi32(fb, minus_one));
        if (_mm256_movemask_epi8(outside) == -1) {
            std::memcpy(f.output + i, f.background + i, 8 * sizeof(uint32_t));
            continue;
        }
        const Quad a = composeQuad(f, i);
        const Quad b = composeQuad(f, i + 4);
        // Bytes of a, b, e, f | c, d, g, h; put them in order. The fourth
        // byte of each is the fourth bytes' interpolation: masked off.
        const __m256i v_half =
            _mm256_permute4x64_epi64(_mm256_packus_epi16(a.value, b.value), 0xD8);
        const __m256i empty = evenLanes(a.empty, b.empty);
        const __m256i background =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.background + i));
        const __m256i blended =
            _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(background, 1), half),
                             _mm256_and_si256(v_half, half));
        const __m256i out = _mm256_blendv_epi8(blended, background, empty);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.output + i), out);
    }
    return i;
}

#endif

// Composes the pixels below `end` that it can and returns where the scalar
// form takes over.
using WideRows = int (*)(const LensFrame&, int end);

int composeRowsNone(const LensFrame&, int) {
    return 0;
}

#if TESS_CPU_X86
constexpr cpu::CpuKernels<WideRows> kWideRows{composeRowsNone, composeRowsAvx2};
#else
constexpr cpu::CpuKernels<WideRows> kWideRows{composeRowsNone};
#endif

}  // namespace

void composeLensScalar(const LensFrame& frame) {
    if (!usable(frame)) {
        return;
    }
    const int end = frame.w * frame.h - frame.w;
    for (int i = 0; i < end; ++i) {
        composePixel(frame, i);
    }
    composeTopRow(frame);
}

void composeLens(const LensFrame& frame) {
    if (!usable(frame)) {
        return;
    }
    const int end = frame.w * frame.h - frame.w;
    int i = 0;
    // Pixels outside the circle keep their own index as source; for the
    // last pixel below the top row that pair read would touch one pixel past
    // the lens, so the vector form stops short of it and the scalar form,
    // which never reads for such pixels, finishes.
    if (frame.w >= 2) {
        i = kWideRows.pick()(frame, end - 1);
    }
    for (; i < end; ++i) {
        composePixel(frame, i);
    }
    composeTopRow(frame);
}

}  // namespace tess::input_method
