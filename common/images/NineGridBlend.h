// Blending a picture's packed image pixels (AlphaBlend.h) into destination
// rows through a nine-grid map, without laying out any picture of the
// drawn size. Each step of eight destination pixels takes its eight image
// pixels from the image row with one load and a permutation (columns within
// eight of each other) or a gather. Where the steps take their pixels is
// the same on every row, so it is worked out once per draw, and a row is
// then the same few instructions for every step, with nothing to choose.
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
    // Per step, left to right (a step laid over the row's end last): the
    // first column it loads, or -1 when it gathers, and its eight indices,
    // from that column or, when it gathers, from the row's start.
    std::vector<int32_t> offsets;
    std::vector<int32_t> indices;
    // Consecutive steps that blend the same eight pixels (the step laid
    // over the row's end alone and last).
    struct Run {
        int32_t first;
        int32_t count;
    };
    std::vector<Run> runs;
    std::vector<uint32_t> row;  // the plain form's row
};

// Every destination pixel (x, y) of the area becomes
// blend_alpha_pixel(it, p, p >> 24) with p the source pixel at
// (map.columns[x], map.rows[y]).
void blend_nine_grid(const NineGridBlendJob& job, NineGridBlendScratch& scratch);

}  // namespace tess
