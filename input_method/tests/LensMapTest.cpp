#include "cpu/CpuDispatch.h"
#include "input_method/LensComposer.h"
#include "input_method/LensMap.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using tess::input_method::buildLensMap;
using tess::input_method::composeLens;
using tess::input_method::composeLensScalar;
using tess::input_method::LensFraction;
using tess::input_method::LensFrame;

namespace {

struct Map {
    std::vector<int> source;
    std::vector<LensFraction> fraction;
    Map(int w, int h) { buildLensMap(w, h, source, fraction); }
};

// Lens sizes that matter: odd, even, tiny, one pixel, wider than high and
// higher than wide, and the shipped lens at both densities.
const std::vector<std::pair<int, int>> kSizes = {
    {1, 1},     {1, 5},    {5, 1},    {2, 2},    {2, 3},    {3, 2},   {3, 3},
    {4, 4},     {7, 3},    {3, 7},    {16, 16},  {17, 9},   {9, 17},  {40, 2},
    {100, 100}, {101, 57}, {57, 101}, {120, 80}, {240, 64}, {96, 96}, {192, 192}};

}  // namespace

TEST(LensMap, CentreMapsToItselfWithoutFraction) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{3, 3}, {8, 8}, {100, 100}, {101, 57}}) {
        Map map(w, h);
        const int cx = static_cast<int>((w + 1.0) * 0.5);
        const int cy = static_cast<int>((h + 1.0) * 0.5);
        const int i = cy * w + cx;
        EXPECT_EQ(map.source[i], i) << w << "x" << h;
        EXPECT_EQ(map.fraction[i], (LensFraction{0, 0})) << w << "x" << h;
    }
}

TEST(LensMap, OutsideTheCircleIsMarkedAndInsideIsPulledInwards) {
    const int w = 100, h = 100, cx = 50, cy = 50;
    Map map(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 >= cx * cy) {
                EXPECT_EQ(map.fraction[i], (LensFraction{-1, -1}));
                EXPECT_EQ(map.source[i], i);
            } else {
                // The source lies between the centre and the pixel itself.
                const int sx = map.source[i] % w, sy = map.source[i] / w;
                EXPECT_LE(std::abs(sx - cx), std::abs(x - cx) + 1);
                EXPECT_LE(std::abs(sy - cy), std::abs(y - cy) + 1);
            }
        }
    }
    // About 1.2 times at the centre of a 100 x 100 lens: ten pixels out, the
    // source is about 8.3 pixels out.
    EXPECT_EQ(map.source[cy * w + cx + 10], cy * w + cx + 8);
}

TEST(LensMap, FourNeighbourReadsNeverLeaveTheLens) {
    for (auto [w, h] : kSizes) {
        Map map(w, h);
        const int n = w * h;
        ASSERT_EQ(static_cast<int>(map.source.size()), n);
        for (int i = 0; i < n; ++i) {
            const int s = map.source[i];
            const LensFraction f = map.fraction[i];
            ASSERT_TRUE(s >= 0 && s < n) << w << "x" << h << " at " << i;
            if (i >= n - w || f.fy == -1) {
                continue;
            }
            // The right neighbour is on the same row and the upper row exists.
            ASSERT_LT(s % w + 1, w) << w << "x" << h << " at " << i;
            ASSERT_LT(s + w + 1, n) << w << "x" << h << " at " << i;
            ASSERT_TRUE(f.fx >= 0 && f.fx <= 256 && f.fy >= 0 && f.fy <= 256);
        }
    }
}

namespace {

struct Pixels {
    std::vector<uint32_t> source, background, output;
    Map map;
    Pixels(int w, int h) : source(w * h), background(w * h), output(w * h, 0xDEADBEEF), map(w, h) {}
    LensFrame frame(int w, int h) {
        return {source.data(),     background.data(),  output.data(), w, h,
                map.source.data(), map.fraction.data()};
    }
};

uint32_t halfBlend(uint32_t background, uint32_t colour) {
    return ((background >> 1) & 0x7F7F7F) + ((colour >> 1) & 0x7F7F7F);
}

}  // namespace

TEST(LensComposer, VectorFormMatchesTheScalarFormByteForByte) {
    std::mt19937 random(8);
    for (auto [w, h] : kSizes) {
        Pixels px(w, h);
        for (uint32_t& p : px.source) {
            // About one pixel in twenty is black, some with a stray fourth byte.
            p = random() % 20 == 0 ? (random() & 0xFF000000) : random();
        }
        for (uint32_t& p : px.background) {
            p = random();
        }
        composeLensScalar(px.frame(w, h));
        const std::vector<uint32_t> expected = px.output;
        // Every variant the machine runs.
        tess::cpu::CpuLevel levels[3];
        const int level_count = tess::cpu::supported_cpu_levels(levels);
        for (int l = 0; l < level_count; ++l) {
            const tess::cpu::CpuLevelCap cap(levels[l]);
            std::fill(px.output.begin(), px.output.end(), 0);
            composeLens(px.frame(w, h));
            ASSERT_EQ(px.output, expected) << w << "x" << h << ", level " << int(levels[l]);
        }
    }
}

TEST(LensComposer, BlendsHalfAndHalfInsideAndShowsTheBackgroundOutside) {
    const int w = 40, h = 30;
    Pixels px(w, h);
    std::fill(px.source.begin(), px.source.end(), 0x00C08040);
    std::fill(px.background.begin(), px.background.end(), 0xFF204060);
    composeLens(px.frame(w, h));
    for (int i = 0; i < w * h; ++i) {
        if (px.map.fraction[i].fx == -1) {
            EXPECT_EQ(px.output[i], 0xFF204060u) << i;
        } else {
            EXPECT_EQ(px.output[i], halfBlend(0x204060, 0xC08040)) << i;
        }
    }
}

TEST(LensComposer, BlackShowsTheBackgroundThroughItAndItsNeighbours) {
    const int w = 32, h = 32;
    Pixels px(w, h);
    std::fill(px.source.begin(), px.source.end(), 0x00808080);
    const int black = 15 * w + 15;
    px.source[black] = 0xFF000000;  // black with a meaningless fourth byte
    std::fill(px.background.begin(), px.background.end(), 0x00102030);
    composeLens(px.frame(w, h));
    int through = 0;
    for (int i = 0; i < w * h - w; ++i) {
        if (px.map.fraction[i].fy == -1) {
            continue;
        }
        const int s = px.map.source[i];
        const bool touches = s == black || s + 1 == black || s + w == black || s + w + 1 == black;
        EXPECT_EQ(px.output[i], touches ? 0x00102030u : halfBlend(0x102030, 0x808080)) << i;
        through += touches;
    }
    EXPECT_GT(through, 1);
}
