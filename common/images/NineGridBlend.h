// Blending a picture's packed image pixels (AlphaBlend.h) into destination
// rows through a nine-grid map, without laying out any picture of the
// drawn size. Each step of eight destination pixels takes its eight image
// pixels from the image row with one broadcast (a stretched column), one
// load (consecutive columns), one load and a permutation (columns within
// eight of each other) or a gather. Where the steps take their pixels is
// the same on every row, so it is worked out once per draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/images/NineGridMap.h"

namespace tess {

// How far past its last pixel the packed image must stay readable: a step
// loads eight pixels from the first column it needs.
inline constexpr size_t kSourceSlack = 8;

struct NineGridBlendJob {
    uint32_t* destination = nullptr;   // the top-left pixel of the area
    ptrdiff_t destination_stride = 0;  // pixels from a row to the one below
    const uint32_t* source = nullptr;  // packed image rows, kSourceSlack after the last
    ptrdiff_t source_stride = 0;
    const NineGridMap* map = nullptr;  // its columns and rows index the source
    int width = 0;
    int height = 0;
};

// What the blend keeps between draws so that it allocates nothing once it
// has been as wide: where each step takes its pixels, and one row.
struct NineGridBlendScratch {
    // Consecutive steps of a row that take their pixels alike: all from one
    // repeated column, or from consecutive columns; or a single step that
    // permutes or gathers through its eight indices.
    struct Steps {
        int how;
        int column;  // the repeated column, or the first column loaded
        int first;   // the first step
        int count;
        int indices;  // where its eight indices start, when it has them
    };
    std::vector<Steps> steps;  // left to right; a step laid over the row's end last
    std::vector<int32_t> indices;
    std::vector<uint32_t> row;  // the plain form's row
};

// Every destination pixel (x, y) of the area becomes
// blend_alpha_pixel(it, p, p >> 24) with p the source pixel at
// (map.columns[x], map.rows[y]).
void blend_nine_grid(const NineGridBlendJob& job, NineGridBlendScratch& scratch);

}  // namespace tess
