// The row blend against its per-pixel reference, on every variant the
// machine runs: the short forms for steps of full and zero weight, the
// general form, steps that mix them, and rows whose length leaves a last
// step laid over the one before it.
#include "common/images/AlphaBlend.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "cpu/CpuDispatch.h"

using tess::blend_alpha_pixel;
using tess::blend_alpha_row;
using tess::pack_alpha;

namespace {

// `blend` run under every level the machine has, each from the same start.
void for_every_level(const std::function<void(const char* level)>& check) {
    tess::cpu::CpuLevel levels[3];
    const int count = tess::cpu::supported_cpu_levels(levels);
    const char* names[] = {"baseline", "avx2", "avx512"};
    for (int l = 0; l < count; ++l) {
        const tess::cpu::CpuLevelCap cap(levels[l]);
        check(names[static_cast<int>(levels[l])]);
    }
}

std::vector<uint32_t> reference(std::vector<uint32_t> dst, const std::vector<uint32_t>& packed) {
    for (size_t i = 0; i < dst.size(); ++i) {
        dst[i] = blend_alpha_pixel(dst[i], packed[i], packed[i] >> 24);
    }
    return dst;
}

}  // namespace

TEST(AlphaBlend, ZeroKeepsTheDestinationAndFullGivesTheImageWeighted255Of256) {
    const std::vector<uint32_t> start = {0x00102030, 0x00102030, 0x00FFFFFF, 0x00000000};
    const std::vector<uint32_t> packed = {
        pack_alpha(0x00F0E0D0, 0x00000000), pack_alpha(0x00F0E0D0, 0x00FFFFFF),
        pack_alpha(0x00000000, 0x00808080), pack_alpha(0xAAFFFFFF, 0x000000FF)};
    auto full = [](uint32_t b, uint32_t a) { return (b * 255 + a) / 256; };
    for_every_level([&](const char* level) {
        std::vector<uint32_t> dst = start;
        blend_alpha_row(dst.data(), packed.data(), dst.size());
        EXPECT_EQ(dst[0], 0xFF102030u) << level;
        EXPECT_EQ(dst[1],
                  0xFF000000u | full(0xF0, 0x10) << 16 | full(0xE0, 0x20) << 8 | full(0xD0, 0x30))
            << level;
        EXPECT_EQ(dst[2], 0xFF7F7F7Fu) << level;  // 255 * 128 / 256 = 127.5, truncated
        // The weight from the alpha image's first byte only, and the image's
        // own fourth byte left out.
        EXPECT_EQ(dst[3], 0xFFFEFEFEu) << level;
    });
}

// Weight 255 and weight 0 for every pair of image and destination bytes, in
// every channel: the short forms must agree with the sum everywhere.
TEST(AlphaBlend, FullAndZeroWeightsGiveTheSumsBytesForEveryPair) {
    for (uint32_t weight : {0u, 255u}) {
        std::vector<uint32_t> dst, packed;
        for (uint32_t c = 0; c < 256; ++c) {
            for (uint32_t d = 0; d < 256; ++d) {
                dst.push_back(d | (255 - d) << 8 | d << 16 | 0x5A000000);
                packed.push_back(c | c << 8 | (255 - c) << 16 | weight << 24);
            }
        }
        const std::vector<uint32_t> want = reference(dst, packed);
        for_every_level([&](const char* level) {
            std::vector<uint32_t> got = dst;
            blend_alpha_row(got.data(), packed.data(), got.size());
            ASSERT_EQ(got, want) << "weight " << weight << ", " << level;
        });
    }
}

// Rows whose steps are all full, all zero, general, or a mix, at lengths
// around every step width, so that each kind of step meets each other kind
// and the last step overlaps one of another kind.
TEST(AlphaBlend, EveryVariantGivesThePlainBytesForEveryMixOfWeights) {
    struct Pattern {
        const char* name;
        std::function<uint32_t(size_t i, std::mt19937& random)> weight;
    };
    const Pattern patterns[] = {
        {"full", [](size_t, std::mt19937&) { return 255u; }},
        {"zero", [](size_t, std::mt19937&) { return 0u; }},
        {"random", [](size_t, std::mt19937& r) { return static_cast<uint32_t>(r() & 0xFF); }},
        {"full with one 254", [](size_t i, std::mt19937&) { return i == 5 ? 254u : 255u; }},
        {"zero with one 1", [](size_t i, std::mt19937&) { return i == 9 ? 1u : 0u; }},
        {"blocks of 4",
         [](size_t i, std::mt19937&) {
             return (i / 4) % 3 == 0 ? 0u : (i / 4) % 3 == 1 ? 255u : 77u;
         }},
        {"blocks of 8",
         [](size_t i, std::mt19937&) {
             return (i / 8) % 3 == 0 ? 255u : (i / 8) % 3 == 1 ? 0u : 128u;
         }},
        {"full then zero", [](size_t i, std::mt19937&) { return i < 11 ? 255u : 0u; }},
    };
    std::vector<size_t> lengths;
    for (size_t n = 1; n <= 17; ++n) {
        lengths.push_back(n);
    }
    for (size_t n : {23, 24, 25, 31, 32, 33, 64, 257}) {
        lengths.push_back(n);
    }
    std::mt19937 random(23);
    for (const Pattern& p : patterns) {
        for (size_t n : lengths) {
            std::vector<uint32_t> dst(n), packed(n);
            for (size_t i = 0; i < n; ++i) {
                dst[i] = static_cast<uint32_t>(random());
                packed[i] = pack_alpha(static_cast<uint32_t>(random()), p.weight(i, random));
            }
            const std::vector<uint32_t> want = reference(dst, packed);
            for_every_level([&](const char* level) {
                std::vector<uint32_t> got = dst;
                blend_alpha_row(got.data(), packed.data(), n);
                ASSERT_EQ(got, want) << p.name << ", " << n << " pixels, " << level;
            });
        }
    }
}
