// The comparison forgives what differs between two renderings of the same
// screen and catches what a person would see: a small screen with one key
// and its label, changed in each way.
#include "tools/golden/ScreenComparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tess::golden;

namespace {

constexpr uint32_t kDesk = 0x404040, kKey = 0xF0F0F0, kBorder = 0x202020, kInk = 0x101010;

struct Scene {
    int key_x = 10, key_y = 10;  // the key's top left corner
    uint32_t key_colour = kKey;
    bool label = true;
    int label_dx = 0;  // the label's offset inside the key
};

void fill(ScreenImage& s, int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            s.pixels[static_cast<size_t>(y) * s.width + x] = c;
}

// A 60 x 40 screen: a 30 x 20 key with a border and a label, a stroke of
// ink with anti-aliased (grey) edges, like a glyph.
ScreenImage draw(const Scene& scene) {
    ScreenImage s{60, 40, std::vector<uint32_t>(60 * 40, kDesk)};
    const int x = scene.key_x, y = scene.key_y;
    fill(s, x, y, x + 30, y + 20, kBorder);
    fill(s, x + 1, y + 1, x + 29, y + 19, scene.key_colour);
    if (scene.label) {
        const int lx = x + 12 + scene.label_dx;
        fill(s, lx - 1, y + 5, lx + 5, y + 15, 0x909090);
        fill(s, lx, y + 5, lx + 4, y + 15, kInk);
    }
    return s;
}

// The screen with `count` lone magenta pixels along its top row.
ScreenImage with_strays(int count) {
    ScreenImage s = draw({});
    for (int i = 0; i < count; ++i)
        s.pixels[static_cast<size_t>(i * 7)] = 0xFF00FF;
    return s;
}

TEST(ScreenComparison, ForgivesRenderingNoiseAndCatchesVisibleChanges) {
    const ScreenImage golden = draw({});
    const struct {
        const char* what;
        std::function<ScreenImage()> make;
        bool matches;
    } cases[] = {
        {"the same screen", [] { return draw({}); }, true},
        {"every pixel a little lighter",
         [] {
             ScreenImage s = draw({});
             for (uint32_t& p : s.pixels)
                 p += (p & 0xff) < 0xe0 ? 0x141414 : 0;
             return s;
         },
         true},
        {"the label's edges drawn a pixel over", [] { return draw({.label_dx = 1}); }, true},
        {"six stray pixels", [] { return with_strays(6); }, true},
        {"the key moved by two pixels", [] { return draw({.key_x = 12}); }, false},
        {"the key moved down by two pixels", [] { return draw({.key_y = 12}); }, false},
        {"the label missing", [] { return draw({.label = false}); }, false},
        {"the key in a wrong colour", [] { return draw({.key_colour = 0xC0C0FF}); }, false},
        {"seven stray pixels", [] { return with_strays(7); }, false},
    };
    for (const auto& c : cases) {
        const ScreenComparison result = compare_screens(golden, c.make());
        EXPECT_EQ(result.matches(), c.matches) << c.what << ": " << result.unmatched;
    }
}

TEST(ScreenComparison, AMissingLabelIsFoundWhereTheLabelWas) {
    const ScreenComparison result = compare_screens(draw({}), draw({.label = false}));
    EXPECT_FALSE(result.matches());
    // The ink lay at x 22..25, y 15..24; its grey edges still match the key.
    EXPECT_GE(result.left, 21);
    EXPECT_LE(result.right, 27);
    EXPECT_GE(result.top, 15);
    EXPECT_LE(result.bottom, 25);
}

TEST(ScreenComparison, ScreensOfDifferentSizesNeverMatch) {
    ScreenImage smaller = draw({});
    smaller.height = 39;
    smaller.pixels.resize(60 * 39);
    EXPECT_FALSE(compare_screens(draw({}), smaller).matches());
    ScreenImage broken = draw({});
    broken.pixels.resize(10);  // claims 60 x 40, holds ten pixels
    EXPECT_FALSE(compare_screens(draw({}), broken).same_size);
    EXPECT_FALSE(compare_screens(broken, broken).same_size);
}

TEST(ScreenImage, WhatIsNoPngReadsAsNothing) {
    EXPECT_FALSE(read_screen_png("/nonexistent/screen.png"));
    EXPECT_FALSE(read_screen_png(TESS_SOURCE_DIR "/tools/golden/CMakeLists.txt"));
    EXPECT_FALSE(read_screen_png(TESS_SOURCE_DIR "/tools/golden"));
}

}  // namespace
