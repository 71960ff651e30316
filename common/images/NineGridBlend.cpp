// The nine-grid blend in a plain form (each row's image pixels laid out in a
// row, then the row blend) and, where AVX2 runs, in one pass per row: the
// eight image pixels of a step are permuted out of one unaligned load of
// the image row (vpermd) and blended where the destination lies. A row that
// does not fill whole steps ends with a step laid over the last full width,
// computed from the destination as it was and stored last (as in the row
// blend).
#include "common/images/NineGridBlend.h"

#include <algorithm>
#include <cstdint>

#include "common/images/AlphaBlend.h"
#include "cpu/CpuDispatch.h"

#if TESS_CPU_X86
#include "common/images/AlphaBlendSteps.h"
#endif

namespace tess {

namespace {

void blend_rows_plain(const NineGridBlendJob& job, NineGridBlendScratch& scratch) {
    const int* columns = job.map->columns.data();
    const int* rows = job.map->rows.data();
    scratch.row.resize(static_cast<size_t>(job.width));
    uint32_t* packed = scratch.row.data();
    for (int y = 0; y < job.height; ++y) {
        const uint32_t* source = job.source + rows[y] * job.source_stride;
        if (y == 0 || rows[y] != rows[y - 1]) {
            for (int x = 0; x < job.width; ++x) {
                packed[x] = source[columns[x]];
            }
        }
        blend_alpha_row(job.destination + y * job.destination_stride, packed,
                        static_cast<size_t>(job.width));
    }
}

#if TESS_CPU_X86

// The steps of a row at 0, 8, 16, ... and, when the width is not a whole
// number of steps, one more at width - 8 (kept last, never merged).
enum How : int { kRepeat, kConsecutive, kPermute, kGather };

void plan_steps(const int* columns, int width, NineGridBlendScratch& scratch) {
    const int whole = width / 8;
    const int steps = whole + (width % 8 != 0);
    scratch.steps.clear();
    scratch.indices.clear();
    for (int k = 0; k < steps; ++k) {
        const int* c = columns + std::min(k * 8, width - 8);
        const int low = *std::min_element(c, c + 8);
        const int high = *std::max_element(c, c + 8);
        bool consecutive = true;
        for (int i = 1; i < 8; ++i) {
            consecutive = consecutive && c[i] == c[0] + i;
        }
        const How how = low == high      ? kRepeat
                        : consecutive    ? kConsecutive
                        : high - low < 8 ? kPermute
                                         : kGather;
        const int column = how == kPermute ? low : c[0];
        if (k < whole && !scratch.steps.empty()) {
            NineGridBlendScratch::Steps& last = scratch.steps.back();
            const bool joins = last.how == how && last.first + last.count == k &&
                               ((how == kRepeat && last.column == column) ||
                                (how == kConsecutive && last.column + 8 * last.count == column));
            if (joins) {
                ++last.count;
                continue;
            }
        }
        const int at = static_cast<int>(scratch.indices.size());
        if (how == kPermute || how == kGather) {
            for (int i = 0; i < 8; ++i) {
                scratch.indices.push_back(how == kPermute ? c[i] - low : c[i]);
            }
        }
        scratch.steps.push_back({how, column, k, 1, at});
    }
}

// The pixels of step j of `s` from the image row `source`.
TESS_CPU_TARGET_AVX2 inline __m256i step_pixels(const uint32_t* source,
                                                const NineGridBlendScratch::Steps& s, int j,
                                                const int32_t* indices) {
    switch (s.how) {
        case kRepeat:
            return _mm256_set1_epi32(static_cast<int>(source[s.column]));
        case kConsecutive:
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + s.column + 8 * j));
        case kPermute:
            return _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + s.column)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices + s.indices)));
        default:
            return _mm256_i32gather_epi32(
                reinterpret_cast<const int*>(source),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices + s.indices)), 4);
    }
}

// Steps that all blend with the same eight pixels `b` (a stretched column).
TESS_CPU_TARGET_AVX2 inline void blend_repeated(__m256i* d, int count, __m256i b) {
    switch (alpha_steps::weights_of(b)) {
        case alpha_steps::Weights::kFull:
            for (int j = 0; j < count; ++j) {
                _mm256_storeu_si256(d + j,
                                    alpha_steps::blend8_full_avx2(_mm256_loadu_si256(d + j), b));
            }
            break;
        case alpha_steps::Weights::kZero:
            for (int j = 0; j < count; ++j) {
                _mm256_storeu_si256(d + j,
                                    alpha_steps::blend8_zero_avx2(_mm256_loadu_si256(d + j)));
            }
            break;
        case alpha_steps::Weights::kMixed:
            for (int j = 0; j < count; ++j) {
                _mm256_storeu_si256(d + j,
                                    alpha_steps::blend8_mixed_avx2(_mm256_loadu_si256(d + j), b));
            }
            break;
    }
}

TESS_CPU_TARGET_AVX2 void blend_rows_avx2(const NineGridBlendJob& job_in,
                                          NineGridBlendScratch& scratch) {
    // Local copies: the stores of whole vectors may alias anything, and
    // every field would be loaded again after each of them.
    const NineGridBlendJob job = job_in;
    if (job.width < 8) {
        blend_rows_plain(job, scratch);
        return;
    }
    plan_steps(job.map->columns.data(), job.width, scratch);
    const int* rows = job.map->rows.data();
    const int32_t* indices = scratch.indices.data();
    const NineGridBlendScratch::Steps* steps = scratch.steps.data();
    const bool overlaid = job.width % 8 != 0;
    const int groups = static_cast<int>(scratch.steps.size()) - overlaid;
    const NineGridBlendScratch::Steps tail =
        overlaid ? steps[groups] : NineGridBlendScratch::Steps{};
    for (int y = 0; y < job.height; ++y) {
        const uint32_t* source = job.source + rows[y] * job.source_stride;
        uint32_t* row = job.destination + y * job.destination_stride;
        auto* d = reinterpret_cast<__m256i*>(row);
        auto* last_at = reinterpret_cast<__m256i*>(row + job.width - 8);
        __m256i last{};
        if (overlaid) {
            last = alpha_steps::blend8_avx2(_mm256_loadu_si256(last_at),
                                            step_pixels(source, tail, 0, indices));
        }
        for (int g = 0; g < groups; ++g) {
            const NineGridBlendScratch::Steps s = steps[g];
            if (s.how == kRepeat) {
                blend_repeated(d + s.first, s.count, step_pixels(source, s, 0, indices));
                continue;
            }
            for (int j = 0; j < s.count; ++j) {
                __m256i* at = d + s.first + j;
                _mm256_storeu_si256(at,
                                    alpha_steps::blend8_avx2(_mm256_loadu_si256(at),
                                                             step_pixels(source, s, j, indices)));
            }
        }
        if (overlaid) {
            _mm256_storeu_si256(last_at, last);
        }
    }
}

using Rows = void (*)(const NineGridBlendJob&, NineGridBlendScratch&);
constexpr cpu::CpuKernels<Rows> kRows{blend_rows_plain, blend_rows_avx2};

#else

using Rows = void (*)(const NineGridBlendJob&, NineGridBlendScratch&);
constexpr cpu::CpuKernels<Rows> kRows{blend_rows_plain};

#endif

}  // namespace

void blend_nine_grid(const NineGridBlendJob& job, NineGridBlendScratch& scratch) {
    if (!job.destination || !job.source || !job.map || job.width < 1 || job.height < 1) {
        return;
    }
    kRows.pick()(job, scratch);
}

}  // namespace tess
