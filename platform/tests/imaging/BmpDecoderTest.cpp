/*
 * Checks the BMP decoder against files made by BmpWriter and against a few built byte by byte.
 * Known pixels are encoded in many layouts and must come back unchanged. Damaged, shortened or
 * oversized files must make the decoder return false. Run-length data is written by hand, so each
 * kind of code can be followed to the pixels it sets. Decoded pixels are compared as 0xRRGGBB
 * values, top row first.
 */
#include "imaging/BmpDecoder.h"

#include <gtest/gtest.h>

#include "BmpWriter.h"

using tess::platform::decode_bmp;
using tess::platform::DecodedImage;
using tess::platform::DecodeLimits;
using tess::platform::test::BmpLayout;
using tess::platform::test::BmpWriter;

namespace {

// 5 × 3, so that rows of every depth need padding, with an asymmetric
// pattern that shows a flipped or shifted row at once.
DecodedImage pattern(std::initializer_list<uint32_t> colours) {
    DecodedImage image;
    tess::platform::allocate(image, 5, 3);
    std::vector<uint32_t> c(colours);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // With five colours the rows use the indices 0 1 2 3 4, then 2 4 1 3 0, then 4 2 0 3
            // 1, so no two rows match and a swap is noticed.
            image.at(x, y) = c[static_cast<size_t>(x * y + x + 2 * y) % c.size()];
        }
    }
    return image;
}

// Colours every depth holds exactly (multiples of 8 survive 5 bits, and
// 0xF8 | 0x07 scaling rounds to 0xFF).
const DecodedImage kTwoColours = pattern({0x000000, 0xFFFFFF});
// Five colours need more than one index bit, so the 1-bit cases use the two-colour image instead.
const DecodedImage kManyColours = pattern({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000});

}  // namespace

TEST(BmpDecoder, EveryDepthAndRowOrderDecodesToTheSamePixels) {
    struct Case {
        const char* name;
        BmpLayout layout;
        const DecodedImage* image;
    };
    // Rows are padded to a multiple of four bytes. Five pixels take 1 byte at 1 bit, 3 at 4 bits,
    // 5 at 8 bits, 10 at 16 bits and 15 at 24 bits, which become 4, 4, 8, 12 and 16.
    const Case cases[] = {
        {"1 bit", {.bits = 1}, &kTwoColours},
        {"1 bit top-down", {.bits = 1, .top_down = true}, &kTwoColours},
        {"4 bits", {.bits = 4}, &kManyColours},
        {"8 bits", {.bits = 8}, &kManyColours},
        {"8 bits core header", {.bits = 8, .core_header = true}, &kManyColours},
        {"16 bits 555", {.bits = 16}, &kManyColours},
        {"16 bits 565 bit fields", {.bits = 16, .bitfields_565 = true}, &kManyColours},
        {"24 bits", {.bits = 24}, &kManyColours},
        {"24 bits top-down", {.bits = 24, .top_down = true}, &kManyColours},
        {"24 bits core header", {.bits = 24, .core_header = true}, &kManyColours},
        {"32 bits", {.bits = 32}, &kManyColours},
        {"32 bits top-down", {.bits = 32, .top_down = true}, &kManyColours},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = BmpWriter::write(*c.image, c.layout);
        // A new image for each case, so pixels from the one before cannot make a comparison pass.
        DecodedImage out;
        ASSERT_TRUE(decode_bmp(file, {}, out)) << c.name;
        EXPECT_EQ(out.width, 5) << c.name;
        EXPECT_EQ(out.height, 3) << c.name;
        EXPECT_EQ(out.pixels, c.image->pixels) << c.name;
    }
}

TEST(BmpDecoder, SixteenBitChannelsScaleToTheFullRange) {
    // 2 × 1, 16 bits 555, hand-built: white (0x7FFF) and mid grey (0x4210:
    // 16 of 31 in each channel).
    const uint8_t file[] = {
        'B', 'M', 62, 0, 0, 0, 0,    0,    0,    0,    54, 0, 0, 0,  // file header, pixels at 54
        40,  0,   0,  0, 2, 0, 0,    0,    1,    0,    0,  0,  // header size, width 2, height 1
        1,   0,   16, 0, 0, 0, 0,    0,                        // planes, 16 bits, BI_RGB
        0,   0,   0,  0, 0, 0, 0,    0,    0,    0,    0,  0, 0, 0,
        0,   0,   0,  0, 0, 0, 0xFF, 0x7F, 0x10, 0x42,  // the two pixels
    };
    DecodedImage out;
    ASSERT_TRUE(decode_bmp(file, {}, out));
    // Adding 15, half of 31, rounds to the nearest: 4095 / 31 gives 132, or 0x84. The
    // multiplication below repeats it in all three channels, 0x848484.
    uint32_t grey = (16 * 255 + 15) / 31;
    EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xFFFFFF, grey * 0x010101}));
}

TEST(BmpDecoder, DamagedAndUnsupportedFilesFail) {
    std::vector<uint8_t> good = BmpWriter::write(kManyColours, {.bits = 24});
    // Returns a changed copy, so each case has just its own damage. The bytes must fit inside the
    // file. Offsets used below: 0 magic, 10 pixel offset, 14 header size, 18 width, 22 height, 28
    // bits per pixel, with numbers stored low byte first.
    auto with = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<long>(offset));
        return f;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // The byte groups read as numbers: FB FF FF FF is -5, and A0 0F 00 00 is 4000, so that file
    // claims 4000 × 4000 pixels, 48 million bytes, with almost none present. Compression 1 is the
    // 8-bit run-length form, valid neither for 24 bits nor for rows stored from the top.
    const Case cases[] = {
        {"wrong magic", with(0, {'M', 'B'})},
        {"2 bits per pixel", with(28, {2, 0})},
        {"run-length 24 bits", BmpWriter::write(kManyColours, {.bits = 24, .compression = 1})},
        {"run-length top-down",
         BmpWriter::write(kManyColours, {.bits = 8, .top_down = true, .compression = 1})},
        {"width 0", with(18, {0, 0, 0, 0})},
        {"height 0", with(22, {0, 0, 0, 0})},
        {"negative width", with(18, {0xFB, 0xFF, 0xFF, 0xFF})},
        {"large size, no pixels", with(18, {0xA0, 0x0F, 0, 0, 0xA0, 0x0F, 0, 0})},
        {"pixel offset past the end", with(10, {0xFF, 0xFF, 0, 0})},
        {"pixel offset inside the header", with(10, {20, 0, 0, 0})},
        {"header size 20", with(14, {20, 0, 0, 0})},
        {"header size past the end", with(14, {0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const Case& c : cases) {
        DecodedImage out;
        EXPECT_FALSE(decode_bmp(c.file, {}, out)) << c.name;
    }
}

TEST(BmpDecoder, EveryTruncationFailsCleanlyExceptTheLastRowsPadding) {
    std::vector<uint8_t> file = BmpWriter::write(kManyColours, {.bits = 24});
    size_t padding = 1;  // 5 × 3 bytes = 15, padded to 16
    // Stops one byte short of the whole file. With only that last padding byte gone every pixel is
    // still there, so decoding succeeds; one byte less cuts into a pixel.
    for (size_t n = 0; n < file.size(); ++n) {
        DecodedImage out;
        // A view of the first `n` bytes, so nothing past the cut belongs to the input.
        std::span<const uint8_t> prefix(file.data(), n);
        EXPECT_EQ(decode_bmp(prefix, {}, out), n >= file.size() - padding) << n;
    }
}

TEST(BmpDecoder, LimitsAreCheckedBeforeAnythingIsAllocated) {
    std::vector<uint8_t> file = BmpWriter::write(kManyColours, {.bits = 24});
    DecodedImage out;
    // The image is 5 wide and has 15 pixels, so each of these limits is too small by just one.
    EXPECT_FALSE(decode_bmp(file, DecodeLimits{.max_width = 4}, out));
    EXPECT_FALSE(decode_bmp(file, DecodeLimits{.max_pixels = 14}, out));
    // Neither refusal may have given the image any pixels.
    EXPECT_TRUE(out.pixels.empty());
    // Limits are inclusive: an image that exactly reaches all three is accepted.
    EXPECT_TRUE(
        decode_bmp(file, DecodeLimits{.max_width = 5, .max_height = 3, .max_pixels = 15}, out));
}

TEST(BmpDecoder, RunLengthRowsWithRunsLiteralsJumpsAndTheEnd) {
    // 4 × 3, palette 0 black, 1 red, 2 green, 3 blue; rows from the bottom.
    auto file = [](uint32_t compression, std::vector<uint8_t> data) {
        // File header 14, info header 40 and four palette entries of 4 bytes: the codes start at
        // 14 + 40 + 16 = 70. The bit depth follows from the compression, 8 bits for 1 and 4 bits
        // for 2.
        std::vector<uint8_t> f = {
            'B',
            'M',
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            70,
            0,
            0,
            0,  // pixels at 54 + 16
            40,
            0,
            0,
            0,
            4,
            0,
            0,
            0,
            3,
            0,
            0,
            0,
            1,
            0,  // width 4, height 3, planes
            static_cast<uint8_t>(compression == 1 ? 8 : 4),
            0,  // bits
            static_cast<uint8_t>(compression),
            0,
            0,
            0,  // BI_RLE8 or BI_RLE4
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            4,
            0,
            0,
            0,
            0,
            0,
            0,
            0,  // 4 colours
            0,
            0,
            0,
            0,
            0,
            0,
            255,
            0,
            0,
            255,
            0,
            0,
            255,
            0,
            0,
            0,  // blue, green, red, 0
        };
        f.insert(f.end(), data.begin(), data.end());
        return f;
    };
    // The palette's colours as decoded. Pixels that no code sets come out as black, index 0.
    const uint32_t k = 0, r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint32_t> pixels;  // top row first
    };
    // A non-zero first byte is a run: 3, 1 sets three pixels to index 1. After a zero comes 0 for
    // end of row, 1 for end of image, 2 for a jump right and up, or a literal count of three or
    // more. In 4 bits a run alternates its two halves, so 4, 0x12 gives 1 2 1 2. The run of nine
    // fills the four pixels of its row and the other five are dropped, not carried into the next
    // row.
    const Case cases[] = {
        {"8 bits",
         file(1, {3, 1, 0, 0,              // bottom row: three red, end of row
                  0, 4, 2, 3, 2, 3, 0, 0,  // middle: literal green, blue, green, blue
                  0, 2, 1, 0, 1, 2,        // top: jump right 1, then one green
                  0, 1}),                  // end
         {k, g, k, k, g, b, g, b, r, r, r, k}},
        {"4 bits",
         file(2, {4, 0x12, 0, 0,           // bottom: red green red green
                  0, 3, 0x32, 0x10, 0, 0,  // middle: literal blue green red (2 bytes, padded)
                  0, 1}),
         {k, k, k, k, b, g, r, k, r, g, r, g}},
        {"runs past the edge are cut", file(1, {9, 3, 0, 1}), {k, k, k, k, k, k, k, k, b, b, b, b}},
    };
    for (const Case& c : cases) {
        DecodedImage out;
        ASSERT_TRUE(decode_bmp(c.file, {}, out)) << c.name;
        EXPECT_EQ(out.pixels, c.pixels) << c.name;
    }
    DecodedImage out;
    // The bottom row is complete here, yet data that stops without the end code is refused.
    EXPECT_FALSE(decode_bmp(file(1, {3, 1, 0, 0}), {}, out)) << "no end marker";
    // The literal announces five pixels, but only two bytes follow.
    EXPECT_FALSE(decode_bmp(file(1, {0, 5, 1, 1}), {}, out)) << "literal cut short";
}
