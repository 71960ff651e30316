/*
 * Checks decode_jpeg against two-coloured pictures that libjpeg compresses in memory. A JpegRecipe
 * sets size, colour space and progressive mode, and write_jpeg returns the finished file. Because
 * JPEG is lossy, decoded pixels are compared through near, and only in the outermost columns.
 * Failure cases reuse one good file, either cut short, replaced by noise after its first bytes, or
 * decoded under a limit it exceeds.
 */
#include "imaging/JpegDecoder.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using tess::platform::decode_jpeg;
using tess::platform::DecodedImage;
using tess::platform::DecodeLimits;

namespace {

struct JpegRecipe {
    int width = 16, height = 8;
    bool grey = false;
    bool progressive = false;
};

// Left half red, right half blue (grey: dark and light), at quality 100.
std::vector<uint8_t> write_jpeg(const JpegRecipe& recipe) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the memory itself, and the caller has to
    // release it with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(recipe.width);
    cinfo.image_height = static_cast<JDIMENSION>(recipe.height);
    cinfo.input_components = recipe.grey ? 1 : 3;
    cinfo.in_color_space = recipe.grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality and progression then
    // adjust them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (recipe.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(recipe.width * cinfo.input_components));
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < recipe.width; ++x) {
            // For an odd width the right half is the larger: 17 / 2 is 8, so columns 0 to 7 are
            // left and 8 to 16 right.
            bool left = x < recipe.width / 2;
            if (recipe.grey) {
                row[x] = left ? 40 : 200;
            } else {
                row[3 * x] = left ? 255 : 0;
                row[3 * x + 1] = 0;
                row[3 * x + 2] = left ? 0 : 255;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // `buffer` and `size` are final only after this call. Destroying the compressor does not free
    // the buffer, so the bytes are copied before it is released.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Allows each channel to be off by up to 8: 0xF70000 passes for 0xFF0000 and 0xF60000 does not.
// The top byte must be exactly zero.
bool near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16}) {
        int a = static_cast<int>((got >> shift) & 0xFF),
            b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > 8) {
            return false;
        }
    }
    return (got >> 24) == 0;
}

}  // namespace

TEST(JpegDecoder, ColourGreyAndProgressiveFilesDecode) {
    struct Case {
        const char* name;
        JpegRecipe recipe;
        uint32_t left, right;
    };
    // The grey samples 40 and 200 are 0x28 and 0xC8, expected back in all three channels. The size
    // 17 x 3 is no multiple of the 8 x 8 JPEG block, so the padding has to be dropped.
    const Case cases[] = {
        {"baseline colour", {}, 0xFF0000, 0x0000FF},
        {"progressive colour", {.progressive = true}, 0xFF0000, 0x0000FF},
        {"grey", {.grey = true}, 0x282828, 0xC8C8C8},
        {"odd size", {.width = 17, .height = 3}, 0xFF0000, 0x0000FF},
    };
    for (const Case& c : cases) {
        DecodedImage out;
        ASSERT_TRUE(decode_jpeg(write_jpeg(c.recipe), {}, out)) << c.name;
        ASSERT_EQ(out.width, c.recipe.width) << c.name;
        ASSERT_EQ(out.height, c.recipe.height) << c.name;
        // Away from the colour edge, where chroma subsampling blurs.
        for (int y = 0; y < out.height; ++y) {
            EXPECT_TRUE(near(out.at(0, y), c.left)) << c.name << " " << std::hex << out.at(0, y);
            EXPECT_TRUE(near(out.at(out.width - 1, y), c.right))
                << c.name << " " << std::hex << out.at(out.width - 1, y);
        }
    }
}

TEST(JpegDecoder, TruncatedDamagedAndOversizedFilesFail) {
    std::vector<uint8_t> file = write_jpeg({});
    // Cut anywhere, even just before its end marker, the image counts as
    // damaged; libjpeg alone would pad it with grey and report success.
    for (size_t cut : {size_t{2}, size_t{40}, file.size() / 2, file.size() - 2}) {
        DecodedImage out;
        EXPECT_FALSE(decode_jpeg(std::span(file.data(), cut), {}, out)) << cut;
        // A failed decode must not leave a partial picture behind.
        EXPECT_TRUE(out.pixels.empty());
    }
    // Keeps the genuine start marker so that the data begins like a JPEG. The bytes after it come
    // from a formula and are the same on every run.
    std::vector<uint8_t> noise(file.begin(), file.begin() + 2);
    for (int i = 0; i < 300; ++i) {
        noise.push_back(static_cast<uint8_t>(i * 37));
    }
    DecodedImage out;
    EXPECT_FALSE(decode_jpeg(noise, {}, out));
    // The file is intact and 16 pixels wide, one more than this limit allows.
    EXPECT_FALSE(decode_jpeg(file, DecodeLimits{.max_width = 15}, out));
}
