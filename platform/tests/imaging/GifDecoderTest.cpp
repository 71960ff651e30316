/*
 * Checks decode_gif against small files that giflib encodes in memory. A GifRecipe describes the
 * screen, the frame's place on it, the row order and transparency, and write_gif turns it into
 * bytes through the append callback. Since pixel indexes follow a fixed diagonal pattern, the
 * tests work out the expected colour of a pixel from its position. Damaged input is made by
 * cutting such a file short at each possible length.
 */
#include "imaging/GifDecoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

using tess::platform::decode_gif;
using tess::platform::DecodedImage;

namespace {

constexpr uint32_t kNoOverride = 0xFFFFFFFF;

// The defaults give one 4 x 4 frame covering its whole screen. A negative `transparent` writes no
// graphics control block.
struct GifRecipe {
    int screen_width = 4, screen_height = 4;
    int left = 0, top = 0, width = 4, height = 4;
    bool interlaced = false;
    int transparent = -1;
    bool second_frame = false;
};

// UserData is the vector address given to EGifOpen. giflib takes a return value other than `count`
// as a failed write.
int append(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

// Palette: 0 black, 1 red, 2 green, 3 blue. Pixel (x, y) has index (x + y) % 4.
std::vector<uint8_t> write_gif(const GifRecipe& recipe) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, append, &error);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Must precede EGifPutScreenDesc, which writes the version stamp; graphics control extensions
    // belong to GIF89a.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, recipe.screen_width, recipe.screen_height, 2, 0, map);
    auto put_frame = [&](int first_index) {
        if (recipe.transparent >= 0) {
            GraphicsControlBlock gcb{};
            gcb.TransparentColor = recipe.transparent;
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            // A graphics control block applies to the image that follows it, so it is written
            // before the image descriptor.
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        }
        EGifPutImageDesc(gif, recipe.left, recipe.top, recipe.width, recipe.height,
                         recipe.interlaced, nullptr);
        std::vector<int> rows;
        if (recipe.interlaced) {
            for (int pass : {0, 1, 2, 3}) {
                // giflib stores lines in the order they are put, so the interlaced order is
                // produced here. For 11 rows the passes give 0, 8, then 4, then 2, 6, 10, then 1,
                // 3, 5, 7, 9.
                const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
                for (int y = start[pass]; y < recipe.height; y += step[pass]) {
                    rows.push_back(y);
                }
            }
        } else {
            for (int y = 0; y < recipe.height; ++y) {
                rows.push_back(y);
            }
        }
        std::vector<GifPixelType> line(static_cast<size_t>(recipe.width));
        for (int y : rows) {
            for (int x = 0; x < recipe.width; ++x) {
                // The second frame passes 1 as first_index, so its pixel (0, 0) is red where the
                // first frame has black. A decoder that returned the later frame would fail the
                // comparison.
                line[x] = static_cast<GifPixelType>((first_index + x + y) % 4);
            }
            EGifPutLine(gif, line.data(), recipe.width);
        }
    };
    put_frame(0);
    if (recipe.second_frame) {
        put_frame(1);
    }
    EGifCloseFile(gif, &error);
    // giflib made its own copy of the map for the screen, so this one is still ours to free.
    GifFreeMapObject(map);
    return bytes;
}

constexpr uint32_t kPalette[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

}  // namespace

TEST(GifDecoder, FirstFrameOnItsScreenInEveryRowOrder) {
    struct Case {
        const char* name;
        GifRecipe recipe;
    };
    // In the last recipe the four numbers are screen width, screen height, left and top. Its 4 x 4
    // frame fills columns 2 to 5 and rows 1 to 4, leaving background above and to the left.
    const Case cases[] = {
        {"plain", {}},
        {"interlaced, 11 rows", {.screen_height = 11, .height = 11, .interlaced = true}},
        {"followed by a second frame", {.second_frame = true}},
        {"placed at (2, 1) on a 6 x 5 screen", {6, 5, 2, 1}},
    };
    for (const Case& c : cases) {
        DecodedImage out;
        ASSERT_TRUE(decode_gif(write_gif(c.recipe), {}, kNoOverride, out)) << c.name;
        ASSERT_EQ(out.width, c.recipe.screen_width) << c.name;
        ASSERT_EQ(out.height, c.recipe.screen_height) << c.name;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                // Screen position turned into frame position: (2, 1) on the screen is (0, 0) in
                // the placed frame, and negative values lie outside it.
                int fx = x - c.recipe.left, fy = y - c.recipe.top;
                bool inside = fx >= 0 && fy >= 0 && fx < c.recipe.width && fy < c.recipe.height;
                // Outside the frame: the screen's background colour, index 0.
                uint32_t want = inside ? kPalette[(fx + fy) % 4] : kPalette[0];
                ASSERT_EQ(out.at(x, y), want) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(GifDecoder, TransparentIndexShowsItsColourOrTheOverride) {
    std::vector<uint8_t> file = write_gif({.transparent = 2});
    DecodedImage kept, overridden;
    ASSERT_TRUE(decode_gif(file, {}, kNoOverride, kept));
    ASSERT_TRUE(decode_gif(file, {}, 0x00336699, overridden));  // COLORREF: red 0x99
    // In row 0 the index equals x, so x = 2 is the transparent pixel and x = 1 an ordinary one.
    EXPECT_EQ(kept.at(2, 0), 0x00FF00u);
    // The override's low byte 0x99 is red, then 0x66 green and 0x33 blue, which gives 0x996633 in
    // image order.
    EXPECT_EQ(overridden.at(2, 0), 0x996633u);
    EXPECT_EQ(overridden.at(1, 0), 0xFF0000u);  // other indexes untouched
}

TEST(GifDecoder, DamagedFilesFail) {
    std::vector<uint8_t> file = write_gif({});
    for (size_t n = 0; n < file.size(); ++n) {
        DecodedImage out;
        // Only the trailer may go missing: the image is complete before it.
        bool complete = n == file.size() - 1;
        EXPECT_EQ(decode_gif(std::span(file.data(), n), {}, kNoOverride, out), complete) << n;
    }
    // The frame is still 4 x 4; the screen width alone must make the default limits refuse the
    // file.
    std::vector<uint8_t> huge = write_gif({.screen_width = 20000});
    DecodedImage out;
    EXPECT_FALSE(decode_gif(huge, {}, kNoOverride, out));
}
