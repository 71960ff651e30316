// The lens composition. A pixel counts as "nothing drawn" when its three
// colour bytes are 0; the fourth byte of a GDI pixel carries no meaning and is
// ignored. Interpolation uses the 8-bit fractions of the map:
//   top    = (c00 * (256 - fx) + c01 * fx) >> 8
//   bottom = (c10 * (256 - fx) + c11 * fx) >> 8
//   v      = (top * (256 - fy) + bottom * fy) >> 8
//   out    = (background >> 1) + (v >> 1), fourth byte 0.
//
// The vector form works the plan of the map (LensPlan.h) eight pixels a
// step, in 16-bit lanes. Each interpolation is rewritten as
//   (a * (256 - f) + b * f) >> 8 = a + floor((b - a) * f / 256),
// exact because a * 256 is a whole multiple of 256; with x = 2 (a - b) and
// y = -128 f (both fit signed 16 bits, f up to 256) the high half of x * y
// is that floor, so each costs a subtract, an add that doubles, one
// multiply-high and an add, for four channels of four pixels at once. Each pixel's left and
// right neighbours are adjacent in memory and come as one 64-bit load per
// row; the factors come ready-made from the plan.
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

bool usable(const LensFrame& f) {
    return f.source && f.background && f.output && f.map_source && f.map_fraction && f.w > 0 &&
           f.h > 0;
}

void composeTopPixel(const LensFrame& f, int i) {
    const uint32_t p = f.source[f.map_source[i]];
    if ((p & kColour) == 0 || f.map_fraction[i].fx == -1) {
        f.output[i] = f.background[i];
    } else {
        f.output[i] = blendHalf(f.background[i], p);
    }
}

// The pixels of a run that the plan leaves to the plain form, and the runs
// every form handles alike.
void composeRunPlain(const LensFrame& f, const LensPlan::Run& run) {
    const int end = run.start + run.length;
    switch (run.kind) {
        case LensPlan::Kind::kBackground:
            std::memcpy(f.output + run.start, f.background + run.start,
                        static_cast<size_t>(run.length) * sizeof(uint32_t));
            break;
        case LensPlan::Kind::kTopRow:
            for (int i = run.start; i < end; ++i) {
                composeTopPixel(f, i);
            }
            break;
        case LensPlan::Kind::kInterpolate:
        case LensPlan::Kind::kPlain:
            for (int i = run.start; i < end; ++i) {
                composePixel(f, i);
            }
            break;
    }
}

void composePlannedPlain(const LensFrame& frame, const LensPlan& plan) {
    const LensFrame f = frame;
    for (const LensPlan::Run& run : plan.runs()) {
        composeRunPlain(f, run);
    }
}

#if TESS_CPU_X86

// blendHalf of eight pixels. With the lowest bit of each colour byte
// cleared, the rounding-up average of two bytes is exactly the sum of their
// halves; clearing the fourth byte too makes it 0. No shift: the shift
// pipes are the ones the kernel's byte shuffles need.
TESS_CPU_TARGET_AVX2 inline __m256i blendHalves(__m256i background, __m256i v) {
    const __m256i even = _mm256_set1_epi32(0x00FEFEFE);
    return _mm256_avg_epu8(_mm256_and_si256(background, even), _mm256_and_si256(v, even));
}

// a + floor((b - a) * f / 256) in 16-bit lanes, y = -128 f: the high half of
// 2 (a - b) * (-128 f) is that floor. The doubling is an add, which any
// vector pipe takes, where a shift would compete with the shuffles.
TESS_CPU_TARGET_AVX2 inline __m256i towards(__m256i a, __m256i b, __m256i y) {
    const __m256i difference = _mm256_sub_epi16(a, b);
    return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_add_epi16(difference, difference), y));
}

// One horizontal interpolation of four pixels whose neighbour pairs are
// `pairs` (left, right), one pixel per 64-bit lane, as 16-bit channels, two
// pixels per half of the register. One shuffle puts each channel's left and
// right byte side by side in a 16-bit lane: the left byte alone is the
// channel widened, and one multiply-add of the two bytes by 2 and -2 gives
// the doubled difference that towards() takes.
TESS_CPU_TARGET_AVX2 inline __m256i across(__m256i pairs, __m256i wx) {
    const __m256i side_by_side =
        _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                         7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i doubled_difference = _mm256_set1_epi16(static_cast<int16_t>(0xFE02));  // 2, -2
    const __m256i both = _mm256_shuffle_epi8(pairs, side_by_side);
    const __m256i left = _mm256_and_si256(both, _mm256_set1_epi16(0x00FF));
    return _mm256_add_epi16(left,
                            _mm256_mulhi_epi16(_mm256_maddubs_epi16(both, doubled_difference), wx));
}

// Four pixels whose neighbour pairs are `lower` (c00, c01) and `upper`
// (c10, c11): v of each, as 16-bit channels, two pixels per half of the
// register.
TESS_CPU_TARGET_AVX2 inline __m256i valueOf(__m256i lower, __m256i upper, __m256i wx, __m256i wy) {
    return towards(across(lower, wx), across(upper, wx), wy);
}

// The smaller colour of each pixel's lower and upper neighbour, in each
// 32-bit half of its lane (left and right): 0 where either has nothing drawn.
TESS_CPU_TARGET_AVX2 inline __m256i leastColour(__m256i lower, __m256i upper) {
    const __m256i colour = _mm256_set1_epi32(static_cast<int>(kColour));
    return _mm256_min_epu32(_mm256_and_si256(lower, colour), _mm256_and_si256(upper, colour));
}

// The neighbour pairs (p[s], p[s + 1]) of four pixels, one per 64-bit lane:
// each pair broadcast from memory (a plain load) and blended into its lane,
// which keeps the two shuffle ports free for the widening.
TESS_CPU_TARGET_AVX2 inline __m256i pairAt(const uint32_t* p, uint32_t s) {
    int64_t pair;
    std::memcpy(&pair, p + s, sizeof pair);
    return _mm256_set1_epi64x(pair);
}

TESS_CPU_TARGET_AVX2 inline __m256i pairsOf(const uint32_t* p, uint32_t s0, uint32_t s1,
                                            uint32_t s2, uint32_t s3) {
    const __m256i low = _mm256_blend_epi32(pairAt(p, s0), pairAt(p, s1), 0x0C);
    const __m256i high = _mm256_blend_epi32(pairAt(p, s2), pairAt(p, s3), 0xC0);
    return _mm256_blend_epi32(low, high, 0xF0);
}

// Pixels i .. i + 7, all of them interpolating. The pixels go in two groups
// of four, A = 0, 1 | 4, 5 and B = 2, 3 | 6, 7 (one pair per half), so that
// the packs at the end put them back in order without a permutation.
TESS_CPU_TARGET_AVX2 inline void composeEight(const LensFrame& f, const int32_t* sources,
                                              const LensPlan::StepFactors* factors, int i) {
    const auto s0 = static_cast<uint32_t>(sources[i]), s1 = static_cast<uint32_t>(sources[i + 1]);
    const auto s2 = static_cast<uint32_t>(sources[i + 2]),
               s3 = static_cast<uint32_t>(sources[i + 3]);
    const auto s4 = static_cast<uint32_t>(sources[i + 4]),
               s5 = static_cast<uint32_t>(sources[i + 5]);
    const auto s6 = static_cast<uint32_t>(sources[i + 6]),
               s7 = static_cast<uint32_t>(sources[i + 7]);
    const uint32_t* upper = f.source + f.w;
    const __m256i lower_a = pairsOf(f.source, s0, s1, s4, s5);
    const __m256i upper_a = pairsOf(upper, s0, s1, s4, s5);
    const __m256i lower_b = pairsOf(f.source, s2, s3, s6, s7);
    const __m256i upper_b = pairsOf(upper, s2, s3, s6, s7);

    const __m256i wx_a = _mm256_load_si256(reinterpret_cast<const __m256i*>(factors->x_a));
    const __m256i wy_a = _mm256_load_si256(reinterpret_cast<const __m256i*>(factors->y_a));
    const __m256i wx_b = _mm256_load_si256(reinterpret_cast<const __m256i*>(factors->x_b));
    const __m256i wy_b = _mm256_load_si256(reinterpret_cast<const __m256i*>(factors->y_b));

    const __m256i value = _mm256_packus_epi16(valueOf(lower_a, upper_a, wx_a, wy_a),
                                              valueOf(lower_b, upper_b, wx_b, wy_b));
    // Packed to 16 bits with unsigned saturation, a colour stays 0 or stays
    // nonzero, and each pixel's two halves share its 32 bits: it is drawn
    // when neither half is 0.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i least =
        _mm256_packus_epi32(leastColour(lower_a, upper_a), leastColour(lower_b, upper_b));
    const __m256i drawn = _mm256_cmpeq_epi32(_mm256_cmpeq_epi16(least, zero), zero);

    const __m256i background =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.background + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.output + i),
                        _mm256_blendv_epi8(background, blendHalves(background, value), drawn));
}

// Eight pixels of the top row from their source pixels as they are, which
// the plan keeps inside the lens.
TESS_CPU_TARGET_AVX2 inline void composeTopEight(const LensFrame& f, const int32_t* sources,
                                                 int i) {
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sources + i));
    const __m256i p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(f.source), index, 4);
    const __m256i empty = _mm256_cmpeq_epi32(
        _mm256_and_si256(p, _mm256_set1_epi32(static_cast<int>(kColour))), _mm256_setzero_si256());
    const __m256i background =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.background + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.output + i),
                        _mm256_blendv_epi8(blendHalves(background, p), background, empty));
}

TESS_CPU_TARGET_AVX2 inline void copyEight(const LensFrame& f, int i) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.output + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.background + i)));
}

TESS_CPU_TARGET_AVX2 void composePlannedAvx2(const LensFrame& frame, const LensPlan& plan) {
    // A local copy: the output stores could otherwise alias the caller's
    // frame, and every pointer would be loaded again after each store.
    const LensFrame f = frame;
    const int32_t* sources = plan.sources();
    // The interpolating steps come in the order of the plan's factors.
    const LensPlan::StepFactors* factors = plan.stepFactors().data();
    constexpr int kStep = LensPlan::kStep;
    for (const LensPlan::Run& run : plan.runs()) {
        if (run.length < kStep || run.kind == LensPlan::Kind::kPlain) {
            composeRunPlain(f, run);
            continue;
        }
        // A run that does not fill whole steps ends with a step laid over
        // the one before it: the output is not read, so the pixels they
        // share are written twice with the same bytes.
        const int end = run.start + run.length;
        const int last = end - kStep;
        switch (run.kind) {
            case LensPlan::Kind::kInterpolate:
                for (int i = run.start; i < last; i += kStep) {
                    composeEight(f, sources, factors++, i);
                }
                composeEight(f, sources, factors++, last);
                break;
            case LensPlan::Kind::kBackground:
                for (int i = run.start; i < last; i += kStep) {
                    copyEight(f, i);
                }
                copyEight(f, last);
                break;
            case LensPlan::Kind::kTopRow:
                for (int i = run.start; i < last; i += kStep) {
                    composeTopEight(f, sources, i);
                }
                composeTopEight(f, sources, last);
                break;
            case LensPlan::Kind::kPlain:
                break;
        }
    }
}

using Planned = void (*)(const LensFrame&, const LensPlan&);
constexpr cpu::CpuKernels<Planned> kPlanned{composePlannedPlain, composePlannedAvx2};

#else

using Planned = void (*)(const LensFrame&, const LensPlan&);
constexpr cpu::CpuKernels<Planned> kPlanned{composePlannedPlain};

#endif

}  // namespace

void composeLensScalar(const LensFrame& frame) {
    if (!usable(frame)) {
        return;
    }
    const int n = frame.w * frame.h;
    const int end = n - frame.w;
    for (int i = 0; i < end; ++i) {
        composePixel(frame, i);
    }
    // The top memory row has no row above it: it blends its source pixel
    // as it is.
    for (int i = end; i < n; ++i) {
        composeTopPixel(frame, i);
    }
}

void composeLens(const LensFrame& frame, const LensPlan& plan) {
    if (!usable(frame)) {
        return;
    }
    if (plan.width() != frame.w || plan.height() != frame.h) {
        composeLensScalar(frame);
        return;
    }
    kPlanned.pick()(frame, plan);
}

}  // namespace tess::input_method
