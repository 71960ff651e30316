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
// number of steps, one more at width - 8. A step takes its pixels as one
// repeated column (kRepeat: a broadcast), eight consecutive columns (a
// load), columns within eight of the first it needs (a load and a
// permutation) or from anywhere (a gather).
enum StepKind : int { kRepeat = -1, kConsecutive = -2, kGather = -3 };

void plan_steps(const int* columns, int width, NineGridBlendScratch& scratch) {
    const int steps = width / 8 + (width % 8 != 0);
    scratch.bases.resize(static_cast<size_t>(steps) * 2);
    scratch.indices.resize(static_cast<size_t>(steps) * 8);
    for (int k = 0; k < steps; ++k) {
        const int x = std::min(k * 8, width - 8);
        const int* c = columns + x;
        const int low = *std::min_element(c, c + 8);
        const int high = *std::max_element(c, c + 8);
        bool consecutive = true;
        for (int i = 1; i < 8; ++i) {
            consecutive = consecutive && c[i] == c[0] + i;
        }
        int kind = low;
        if (low == high) {
            kind = kRepeat;
        } else if (consecutive) {
            kind = kConsecutive;
        } else if (high - low >= 8) {
            kind = kGather;
        }
        scratch.bases[static_cast<size_t>(k) * 2] = kind;
        scratch.bases[static_cast<size_t>(k) * 2 + 1] = c[0];
        for (int i = 0; i < 8; ++i) {
            scratch.indices[static_cast<size_t>(k) * 8 + i] = kind >= 0 ? c[i] - low : c[i];
        }
    }
}

TESS_CPU_TARGET_AVX2 inline __m256i step_pixels(const uint32_t* source, const int* base,
                                                const int32_t* indices) {
    switch (base[0]) {
        case kRepeat:
            return _mm256_set1_epi32(static_cast<int>(source[base[1]]));
        case kConsecutive:
            return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + base[1]));
        case kGather:
            return _mm256_i32gather_epi32(
                reinterpret_cast<const int*>(source),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices)), 4);
        default:
            return _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + base[0])),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices)));
    }
}

TESS_CPU_TARGET_AVX2 void blend_rows_avx2(const NineGridBlendJob& job,
                                          NineGridBlendScratch& scratch) {
    if (job.width < 8) {
        blend_rows_plain(job, scratch);
        return;
    }
    plan_steps(job.map->columns.data(), job.width, scratch);
    const int* rows = job.map->rows.data();
    const int* bases = scratch.bases.data();
    const int32_t* indices = scratch.indices.data();
    const int whole = job.width / 8;
    const bool overlaid = job.width % 8 != 0;
    for (int y = 0; y < job.height; ++y) {
        const uint32_t* source = job.source + rows[y] * job.source_stride;
        uint32_t* row = job.destination + y * job.destination_stride;
        auto* d = reinterpret_cast<__m256i*>(row);
        auto* last_at = reinterpret_cast<__m256i*>(row + job.width - 8);
        __m256i last{};
        if (overlaid) {
            last = alpha_steps::blend8_avx2(
                _mm256_loadu_si256(last_at),
                step_pixels(source, bases + whole * 2, indices + whole * 8));
        }
        for (int k = 0; k < whole; ++k) {
            const __m256i p = step_pixels(source, bases + k * 2, indices + k * 8);
            _mm256_storeu_si256(d + k, alpha_steps::blend8_avx2(_mm256_loadu_si256(d + k), p));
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
