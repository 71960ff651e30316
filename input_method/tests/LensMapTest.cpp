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
using tess::input_method::LensPlan;

namespace {

struct Map {
    std::vector<int> source;
    std::vector<LensFraction> fraction;
    LensPlan plan;
    Map(int w, int h) {
        buildLensMap(w, h, source, fraction);
        plan = LensPlan(w, h, source, fraction);
    }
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

namespace {

// composeLens under every variant the machine runs against composeLensScalar
// on the same frame.
void expectEveryVariantMatchesTheScalarForm(Pixels& px, int w, int h, const char* what) {
    composeLensScalar(px.frame(w, h));
    const std::vector<uint32_t> expected = px.output;
    tess::cpu::CpuLevel levels[3];
    const int level_count = tess::cpu::supported_cpu_levels(levels);
    for (int l = 0; l < level_count; ++l) {
        const tess::cpu::CpuLevelCap cap(levels[l]);
        std::fill(px.output.begin(), px.output.end(), 0);
        composeLens(px.frame(w, h), px.map.plan);
        ASSERT_EQ(px.output, expected)
            << what << " " << w << "x" << h << ", level " << int(levels[l]);
    }
}

}  // namespace

// Every lens size up to 17 in both directions (runs shorter than a step,
// steps laid over the one before them, the top row), the listed sizes, and
// sources of random colours or of only the extreme bytes 0 and 255 (the
// widest differences the interpolation meets).
TEST(LensComposer, VectorFormMatchesTheScalarFormByteForByte) {
    std::vector<std::pair<int, int>> sizes = kSizes;
    for (int w = 1; w <= 17; ++w) {
        for (int h = 1; h <= 17; ++h) {
            sizes.push_back({w, h});
        }
    }
    std::mt19937 random(8);
    for (auto [w, h] : sizes) {
        for (bool extremes : {false, true}) {
            Pixels px(w, h);
            for (uint32_t& p : px.source) {
                // About one pixel in twenty is black, some with a stray
                // fourth byte.
                p = random() % 20 == 0 ? (random() & 0xFF000000) : random();
                if (extremes && p != 0 && (p & 0xFFFFFF) != 0) {
                    p = (random() & 0x01010101) * 0xFF | 0x000001;
                }
            }
            for (uint32_t& p : px.background) {
                p = random();
            }
            expectEveryVariantMatchesTheScalarForm(px, w, h, extremes ? "extremes" : "random");
        }
    }
}

// Hand-made maps: every pixel reads the same corner of a two-colour source
// with fractions from 0 to 256 on both axes (256 stands for the far
// neighbour itself), and a map whose fractions lie beyond that range, which
// the plan leaves to the plain form.
TEST(LensComposer, EveryFractionFromZeroToTheFarNeighbourMatchesTheScalarForm) {
    const int w = 24, h = 11;
    const int fractions[] = {0, 1, 2, 127, 128, 129, 254, 255, 256};
    for (bool beyond : {false, true}) {
        Pixels px(w, h);
        for (int i = 0; i < w * h; ++i) {
            px.source[i] = i % 2 ? 0x00FF01FF : 0x0001FF01;
            px.background[i] = 0x00808080u + static_cast<uint32_t>(i);
        }
        for (int i = 0; i < w * h - w; ++i) {
            px.map.source[i] = (i % 5) + w;
            px.map.fraction[i] = {fractions[i % 9], fractions[(i / 9) % 9]};
            if (beyond && i % 7 == 3) {
                px.map.fraction[i].fx = 300 + i;
            }
        }
        px.map.plan = LensPlan(w, h, px.map.source, px.map.fraction);
        expectEveryVariantMatchesTheScalarForm(px, w, h, beyond ? "beyond" : "within");
    }
}

// The plan covers every pixel once, in order, with the kind its map entry
// asks for; a source whose neighbours would lie outside the lens shows the
// background instead of being read.
TEST(LensPlan, RunsCoverTheLensAndFollowTheMap) {
    for (auto [w, h] : kSizes) {
        Map map(w, h);
        map.source[0] = w * h - 1;  // its upper neighbours would be past the lens
        map.fraction[0] = {3, 3};
        const LensPlan plan(w, h, map.source, map.fraction);
        const int n = w * h;
        int next = 0;
        for (const LensPlan::Run& run : plan.runs()) {
            ASSERT_EQ(run.start, next) << w << "x" << h;
            ASSERT_GT(run.length, 0) << w << "x" << h;
            for (int i = run.start; i < run.start + run.length; ++i) {
                LensPlan::Kind want = LensPlan::Kind::kInterpolate;
                if (i >= n - w) {
                    want = map.fraction[i].fx == -1 ? LensPlan::Kind::kBackground
                                                    : LensPlan::Kind::kTopRow;
                } else if (map.fraction[i].fy == -1 || i == 0) {
                    want = LensPlan::Kind::kBackground;
                }
                ASSERT_EQ(run.kind, want) << w << "x" << h << " at " << i;
            }
            next = run.start + run.length;
        }
        EXPECT_EQ(next, n) << w << "x" << h;
        // One set of factors for every step the vector form takes.
        size_t steps = 0;
        for (const LensPlan::Run& run : plan.runs()) {
            if (run.kind == LensPlan::Kind::kInterpolate && run.length >= LensPlan::kStep) {
                steps += static_cast<size_t>((run.length + LensPlan::kStep - 1) / LensPlan::kStep);
            }
        }
        EXPECT_EQ(plan.stepFactors().size(), steps) << w << "x" << h;
    }
    EXPECT_TRUE(LensPlan(4, 4, std::vector<int>(3), std::vector<LensFraction>(3)).runs().empty());
}

TEST(LensComposer, BlendsHalfAndHalfInsideAndShowsTheBackgroundOutside) {
    const int w = 40, h = 30;
    Pixels px(w, h);
    std::fill(px.source.begin(), px.source.end(), 0x00C08040);
    std::fill(px.background.begin(), px.background.end(), 0xFF204060);
    composeLens(px.frame(w, h), px.map.plan);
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
    composeLens(px.frame(w, h), px.map.plan);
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

// The top memory row blends its own source pixel, whatever its fourth byte,
// and shows the background where that pixel is black, in runs longer and
// shorter than a vector step; the corners outside the circle show the
// background as it is.
TEST(LensComposer, TheTopRowBlendsItsOwnSourceAndBlackShowsTheBackground) {
    const int w = 29, h = 4;
    const int top = w * (h - 1);
    for (int outside : {0, 3, 11}) {
        Pixels px(w, h);
        for (int i = 0; i < w * h; ++i) {
            // Every fifth pixel black, some of them with a fourth byte.
            px.source[i] = i % 5 == 0 ? (i % 2 ? 0xFF000000u : 0u)
                                      : 0x11000000u * (i % 3) + 0x00102030u * (1 + i % 7);
            px.background[i] = 0xA0000000u | (0x00030507u * static_cast<uint32_t>(i));
        }
        for (int x = 0; x < w; ++x) {
            // Sources read backwards across two rows, so that neighbouring
            // pixels of the row do not read neighbouring sources.
            px.map.source[top + x] = (7 * x) % (2 * w);
            px.map.fraction[top + x] = x < outside ? LensFraction{-1, -1} : LensFraction{0, 0};
        }
        px.map.plan = LensPlan(w, h, px.map.source, px.map.fraction);
        expectEveryVariantMatchesTheScalarForm(px, w, h, "top row");
        for (int x = 0; x < w; ++x) {
            const uint32_t source = px.source[px.map.source[top + x]];
            const uint32_t background = px.background[top + x];
            const bool shows_background = x < outside || (source & 0xFFFFFF) == 0;
            EXPECT_EQ(px.output[top + x],
                      shows_background ? background : halfBlend(background, source))
                << "outside " << outside << " at " << x;
        }
    }
}
