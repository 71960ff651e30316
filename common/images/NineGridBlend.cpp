// The nine-grid blend in a plain form (each row's image pixels laid out in a
// row, then the row blend) and, where AVX2 runs, in one pass per row: the
// eight image pixels of a step are permuted out of one unaligned load of
// the image row (vpermd), or gathered where they lie further apart, and
// blended where the destination lies. A row that does not fill whole steps
// ends with a step laid over the last full width, computed from the
// destination as it was and stored last (as in the row blend).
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

// Works out where the steps of a row take their eight pixels: step k at
// column 8 k and, when the width is not a whole number of steps, one more
// at width - 8, kept last and alone. A step whose columns lie within eight
// of each other (always so when the image is enlarged or drawn 1:1) loads
// eight pixels from its lowest column and permutes them; one that spans
// more (a shrunk part, or a tile that starts again within the step) gathers
// through its columns and has the offset kGathers. Consecutive steps with
// the same columns (a stretched column, a tile of 1, 2, 4 or 8) blend the
// same pixels and make one run. True when some step gathers.
constexpr int32_t kGathers = -1;

// The least and the greatest of eight columns, in every lane.
TESS_CPU_TARGET_AVX2 inline __m256i least_of(__m256i c) {
    c = _mm256_min_epi32(c, _mm256_permute2x128_si256(c, c, 1));
    c = _mm256_min_epi32(c, _mm256_shuffle_epi32(c, 0x4E));
    return _mm256_min_epi32(c, _mm256_shuffle_epi32(c, 0xB1));
}
TESS_CPU_TARGET_AVX2 inline __m256i greatest_of(__m256i c) {
    c = _mm256_max_epi32(c, _mm256_permute2x128_si256(c, c, 1));
    c = _mm256_max_epi32(c, _mm256_shuffle_epi32(c, 0x4E));
    return _mm256_max_epi32(c, _mm256_shuffle_epi32(c, 0xB1));
}

TESS_CPU_TARGET_AVX2 bool plan_steps(const int* columns, int width, NineGridBlendScratch& scratch) {
    const int whole = width / 8;
    const int steps = whole + (width % 8 != 0);
    scratch.offsets.resize(static_cast<size_t>(steps));
    scratch.indices.resize(static_cast<size_t>(steps) * 8);
    scratch.runs.clear();
    int32_t* offsets = scratch.offsets.data();
    auto* indices = reinterpret_cast<__m256i*>(scratch.indices.data());
    bool gathers = false;
    __m256i previous = _mm256_set1_epi32(-1);
    for (int k = 0; k < steps; ++k) {
        const int first = std::min(k * 8, width - 8);
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + first));
        const __m256i low = least_of(c);
        const int32_t offset = _mm256_cvtsi256_si32(low);
        if (_mm256_cvtsi256_si32(greatest_of(c)) - offset < 8) {
            offsets[k] = offset;
            _mm256_storeu_si256(indices + k, _mm256_sub_epi32(c, low));
        } else {
            offsets[k] = kGathers;
            _mm256_storeu_si256(indices + k, c);
            gathers = true;
        }
        if (k < whole && _mm256_movemask_epi8(_mm256_cmpeq_epi32(c, previous)) == -1) {
            ++scratch.runs.back().count;
        } else {
            scratch.runs.push_back({k, 1});
        }
        previous = c;
    }
    return gathers;
}

// The eight pixels of a step whose columns lie within eight of each other.
struct Permuted {
    TESS_CPU_TARGET_AVX2 static __m256i pixels(const uint32_t* source, int32_t offset,
                                               __m256i indices) {
        return _mm256_permutevar8x32_epi32(alpha_steps::load8(source + offset), indices);
    }
};

// The same, or gathered where the step has no offset.
struct PermutedOrGathered {
    TESS_CPU_TARGET_AVX2 static __m256i pixels(const uint32_t* source, int32_t offset,
                                               __m256i indices) {
        if (offset == kGathers) {
            return _mm256_i32gather_epi32(reinterpret_cast<const int*>(source), indices, 4);
        }
        return Permuted::pixels(source, offset, indices);
    }
};

// Steps that all blend with the same eight pixels `b`: their weights are
// looked at once.
TESS_CPU_TARGET_AVX2 inline void blend_run(__m256i* d, int count, __m256i b) {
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

// Every row of the job, its whole steps blended by `whole_steps(source,
// destination)`. A row that does not fill whole steps ends with a step laid
// over the one before it: blended from the destination as it was, before the
// whole steps change it, and stored after them.
template <class Fetch, class WholeSteps>
TESS_CPU_TARGET_AVX2 inline void blend_each_row(const NineGridBlendJob& job,
                                                const NineGridBlendScratch& scratch,
                                                const WholeSteps& whole_steps) {
    const bool overlaid = job.width % 8 != 0;
    const int tail = job.width / 8;
    const int* rows = job.map->rows.data();
    const auto* indices = reinterpret_cast<const __m256i*>(scratch.indices.data());
    for (int y = 0; y < job.height; ++y) {
        const uint32_t* source = job.source + rows[y] * job.source_stride;
        uint32_t* row = job.destination + y * job.destination_stride;
        auto* last_at = reinterpret_cast<__m256i*>(row + job.width - 8);
        __m256i last{};
        if (overlaid) {
            last = alpha_steps::blend8_avx2(
                _mm256_loadu_si256(last_at),
                Fetch::pixels(source, scratch.offsets[tail], _mm256_loadu_si256(indices + tail)));
        }
        whole_steps(source, reinterpret_cast<__m256i*>(row));
        if (overlaid) {
            _mm256_storeu_si256(last_at, last);
        }
    }
}

// A row step by step, when few steps repeat the one before them.
template <class Fetch>
struct EachStep {
    const int32_t* offsets;
    const __m256i* indices;
    int whole;
    TESS_CPU_TARGET_AVX2 void operator()(const uint32_t* source, __m256i* d) const {
        // Two steps a turn halve the loop's own instructions.
#pragma GCC unroll 2
        for (int k = 0; k < whole; ++k) {
            const __m256i b = Fetch::pixels(source, offsets[k], _mm256_loadu_si256(indices + k));
            _mm256_storeu_si256(d + k, alpha_steps::blend8_avx2(_mm256_loadu_si256(d + k), b));
        }
    }
};

// A row run by run, each run's pixels fetched and their weights looked at
// once.
template <class Fetch>
struct EachRun {
    const int32_t* offsets;
    const __m256i* indices;
    const NineGridBlendScratch::Run* runs;
    int count;
    TESS_CPU_TARGET_AVX2 void operator()(const uint32_t* source, __m256i* d) const {
        for (int r = 0; r < count; ++r) {
            const NineGridBlendScratch::Run run = runs[r];
            const __m256i b =
                Fetch::pixels(source, offsets[run.first], _mm256_loadu_si256(indices + run.first));
            __m256i* at = d + run.first;
            if (run.count == 1) {
                _mm256_storeu_si256(at, alpha_steps::blend8_avx2(_mm256_loadu_si256(at), b));
            } else {
                blend_run(at, run.count, b);
            }
        }
    }
};

template <class Fetch>
TESS_CPU_TARGET_AVX2 void blend_planned(const NineGridBlendJob& job,
                                        const NineGridBlendScratch& scratch) {
    // Runs pay for looking at their weights apart from the blend only when
    // they save steps.
    const int32_t* offsets = scratch.offsets.data();
    const auto* indices = reinterpret_cast<const __m256i*>(scratch.indices.data());
    if (scratch.runs.size() * 4 > scratch.offsets.size() * 3) {
        blend_each_row<Fetch>(job, scratch, EachStep<Fetch>{offsets, indices, job.width / 8});
    } else {
        // The last run is the overlaid step's own when there is one.
        const int count = static_cast<int>(scratch.runs.size()) - (job.width % 8 != 0);
        blend_each_row<Fetch>(job, scratch,
                              EachRun<Fetch>{offsets, indices, scratch.runs.data(), count});
    }
}

TESS_CPU_TARGET_AVX2 void blend_rows_avx2(const NineGridBlendJob& job_in,
                                          NineGridBlendScratch& scratch) {
    // A local copy: the stores of whole vectors may alias anything, and
    // every field would be loaded again after each of them.
    const NineGridBlendJob job = job_in;
    if (job.width < 8) {
        blend_rows_plain(job, scratch);
        return;
    }
    if (plan_steps(job.map->columns.data(), job.width, scratch)) {
        blend_planned<PermutedOrGathered>(job, scratch);
    } else {
        blend_planned<Permuted>(job, scratch);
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
