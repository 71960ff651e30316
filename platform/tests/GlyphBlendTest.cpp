#include "gdi/GlyphBlend.h"

#include <gtest/gtest.h>

#include <vector>

using tess::platform::gdi::blend_pixel;
using tess::platform::gdi::blend_row;

// The four-at-a-time row and the one-pixel formula agree for every coverage,
// and the ends of the range give the destination and the text colour.
TEST(GlyphBlend, RowsAgreeWithThePixelFormulaForEveryCoverage) {
    const uint32_t colours[] = {0x00FFFFFFu, 0x00355F61u, 0u};
    const uint32_t backgrounds[] = {0u, 0x00F0A05Au, 0x00FFFFFFu};
    for (uint32_t c : colours) {
        for (uint32_t d : backgrounds) {
            std::vector<uint8_t> coverage(256);
            std::vector<uint32_t> row(256, d);
            for (int a = 0; a < 256; ++a)
                coverage[a] = static_cast<uint8_t>((a * 7) % 256);
            blend_row(row.data(), coverage.data(), 255, c);  // an odd length leaves a tail
            for (int i = 0; i < 255; ++i) {
                ASSERT_EQ(row[i] & 0x00FFFFFFu, blend_pixel(d, c, coverage[i])) << i;
            }
            EXPECT_EQ(row[255], d);
            EXPECT_EQ(blend_pixel(d, c, 255), c);
            EXPECT_EQ(blend_pixel(d, c, 0), d & 0x00FFFFFFu);
        }
    }
}
