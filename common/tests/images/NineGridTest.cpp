#include "common/images/NineGrid.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/images/AlphaBlend.h"
#include "cpu/CpuDispatch.h"

using tess::fit_borders;
using tess::map_axis;

TEST(NineGrid, BordersThatDoNotFitShrinkWithTheLargerHalfOffTheFarOne) {
    struct Case {
        int near_in, far_in, extent, near_out, far_out;
    };
    const Case cases[] = {
        {4, 4, 8, 4, 4},  {4, 4, 6, 3, 3},  {4, 4, 5, 3, 2},  {4, 4, 0, 0, 0},  {4, 4, 1, 1, 0},
        {0, 10, 4, 0, 4}, {10, 0, 4, 4, 0}, {2, 10, 6, 0, 6}, {3, 3, 20, 3, 3}, {4, 4, -2, 0, 0},
    };
    for (const Case& c : cases) {
        int n = c.near_in, f = c.far_in;
        fit_borders(n, f, c.extent);
        EXPECT_EQ(n, c.near_out) << c.near_in << "+" << c.far_in << " in " << c.extent;
        EXPECT_EQ(f, c.far_out) << c.near_in << "+" << c.far_in << " in " << c.extent;
    }
}

TEST(NineGrid, AxisMappingCoversBordersCentreAndOutside) {
    // Source 0 | 4 .. 14 | 18: borders 4, centre 10. Destination 100..130.
    auto stretched = [](int p) { return map_axis(p, 100, 130, 0, 4, 14, 18, true); };
    auto tiled = [](int p) { return map_axis(p, 100, 130, 0, 4, 14, 18, false); };
    struct Case {
        int p, stretched, tiled;
    };
    const Case cases[] = {
        {99, -1, -1},  {130, -1, -1},  // either side of the rectangle
        {100, 0, 0},   {103, 3, 3},    // near border, one to one
        {104, 4, 4},   {105, 4, 5},    // centre: 22 pixels show 10
        {115, 9, 5},   {125, 13, 5},   // 125 - 104 = 21: tile 21 % 10 = 1 -> 5
        {126, 14, 14}, {129, 17, 17},  // far border
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stretched(c.p), c.stretched) << c.p;
        EXPECT_EQ(tiled(c.p), c.tiled) << c.p;
    }
    // A centre of width 0 repeats its edge instead of dividing by zero.
    EXPECT_EQ(map_axis(110, 100, 130, 0, 4, 4, 8, false), 4);
}

TEST(AlphaBlend, ZeroKeepsTheDestinationAndFullGivesTheImageWeighted255Of256) {
    std::vector<uint32_t> dst = {0x00102030, 0x00102030, 0x00FFFFFF, 0x00000000};
    const std::vector<uint32_t> colour = {0x00F0E0D0, 0x00F0E0D0, 0x00000000, 0x00FFFFFF};
    const std::vector<uint32_t> alpha = {0x00000000, 0x00FFFFFF, 0x00808080, 0x000000FF};
    tess::blend_alpha_row(dst.data(), colour.data(), alpha.data(), dst.size());
    auto full = [](uint32_t b, uint32_t a) { return (b * 255 + a) / 256; };
    EXPECT_EQ(dst[0], 0xFF102030u);
    EXPECT_EQ(dst[1],
              0xFF000000u | full(0xF0, 0x10) << 16 | full(0xE0, 0x20) << 8 | full(0xD0, 0x30));
    EXPECT_EQ(dst[2], 0xFF7F7F7Fu);  // 255 * 128 / 256 = 127.5, truncated
    EXPECT_EQ(dst[3], 0xFFFEFEFEu);  // alpha from the first byte only
}

TEST(AlphaBlend, TheWideLoopGivesTheBytesOfThePlainOne) {
    // Every alpha against varied colours, in rows whose lengths leave tails.
    for (size_t length : {size_t{1}, size_t{4}, size_t{7}, size_t{13}, size_t{256}}) {
        std::vector<uint32_t> dst(length), colour(length), alpha(length), want(length);
        for (size_t i = 0; i < length; ++i) {
            dst[i] = static_cast<uint32_t>(i * 2654435761u);
            colour[i] = static_cast<uint32_t>(i * 40503u * 7 + 0x00FF00FF);
            alpha[i] = static_cast<uint32_t>(i * 13 + 0xABCDEF00u);
            want[i] = tess::blend_alpha_pixel(dst[i], colour[i], alpha[i]);
        }
        const std::vector<uint32_t> start = dst;
        // Every variant the machine runs.
        tess::cpu::CpuLevel levels[3];
        const int level_count = tess::cpu::supported_cpu_levels(levels);
        for (int l = 0; l < level_count; ++l) {
            const tess::cpu::CpuLevelCap cap(levels[l]);
            dst = start;
            tess::blend_alpha_row(dst.data(), colour.data(), alpha.data(), length);
            EXPECT_EQ(dst, want) << length << ", level " << int(levels[l]);
        }
    }
}
