// Decoder behaviour on small built images: formats at their edges, limits
// at and just past them, and damaged files.
#include "common/png/PngDecoder.h"
#include "common/tests/support/LibpngReference.h"
#include "common/tests/support/PngBuilder.h"

#include <gtest/gtest.h>

namespace {
using tess::png::decodePng;
using tess::png::PngImage;
using tess::testing::be32;
using tess::testing::PngBuilder;

// PNG files are built here as strings that may hold zero bytes, so the length goes along with the
// data.
bool decode(const std::string& file, PngImage& image) {
    return decodePng(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image);
}

std::vector<uint8_t> rgba(std::initializer_list<int> values) {
    return std::vector<uint8_t>(values.begin(), values.end());
}

// Adds value by value, so zero bytes stay in; a string made from a plain literal would end at the
// first of them.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        s += char(v);
    }
    return s;
}

// Three RGB entries: indexes 0 to 2 are valid and 3 is the first past the end.
const std::string kPalette = bytes({10, 20, 30, 40, 50, 60, 70, 80, 90});

// image() takes the rows before compression, each led by its filter type. Samples narrower than a
// byte are packed from the high bits down: 0x01 0x2f at 4 bits is 0, 1, 2 and a padding nibble,
// 0xa0 at 1 bit is 1, 0, 1, and 0x1b at 2 bits is 0, 1, 2, 3, which times 85 gives 0 to 255. A
// 16-bit key is compared before the low byte is dropped: 0x0102 and 0x0101 both come out as 1, but
// the key 0x0102 clears just the first.
TEST(PngDecoder, FormatsAtTheirEdges) {
    struct Case {
        const char* what;
        std::string file;
        // Expected RGBA bytes. In the filter case Average gives 4 + (0 + 11) / 2 = 9 and 6 + (9 +
        // 16) / 2 = 18, halves rounded down. Paeth then picks 9 and 18 from the row above, giving
        // 1 + 9 = 10 and 2 + 18 = 20.
        std::vector<uint8_t> pixels;
        // Files outside the standard follow our rules, not libpng's.
        bool standard = true;
    } cases[] = {
        {"4-bit palette of width 3: the last byte of a row holds one pixel",
         PngBuilder()
             .header(3, 1, 4, 3)
             .chunk("PLTE", kPalette)
             .image(bytes({0, 0x01, 0x2f}))
             .end(),
         rgba({10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255})},
        {"16-bit RGB gives the high bytes",
         PngBuilder()
             .header(1, 1, 16, 2)
             .image(bytes({0, 0x12, 0xff, 0x34, 0x00, 0x56, 0x01}))
             .end(),
         rgba({0x12, 0x34, 0x56, 255})},
        {"1-bit grey: white is 255", PngBuilder().header(3, 1, 1, 0).image(bytes({0, 0xa0})).end(),
         rgba({255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255})},
        {"2-bit grey is scaled", PngBuilder().header(4, 1, 2, 0).image(bytes({0, 0x1b})).end(),
         rgba({0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255})},
        {"grey key compared at full depth",
         PngBuilder()
             .header(2, 1, 16, 0)
             .chunk("tRNS", bytes({0x01, 0x02}))
             .image(bytes({0, 0x01, 0x02, 0x01, 0x01}))
             .end(),
         rgba({1, 1, 1, 0, 1, 1, 1, 255})},
        {"grey key out of the 4-bit range matches nothing",
         PngBuilder()
             .header(2, 1, 4, 0)
             .chunk("tRNS", bytes({0x00, 0x1f}))
             .image(bytes({0, 0xff}))
             .end(),
         rgba({255, 255, 255, 255, 255, 255, 255, 255}), false},
        {"RGB key",
         PngBuilder()
             .header(2, 1, 8, 2)
             .chunk("tRNS", bytes({0, 1, 0, 2, 0, 3}))
             .image(bytes({0, 1, 2, 3, 1, 2, 4}))
             .end(),
         rgba({1, 2, 3, 0, 1, 2, 4, 255})},
        {"palette alpha from tRNS, 255 past its end; an index past the palette stays zero",
         PngBuilder()
             .header(4, 1, 8, 3)
             .chunk("PLTE", kPalette)
             .chunk("tRNS", bytes({7}))
             .image(bytes({0, 0, 1, 2, 3}))
             .end(),
         rgba({10, 20, 30, 7, 40, 50, 60, 255, 70, 80, 90, 255, 0, 0, 0, 0}), false},
        {"16-bit grey and alpha",
         PngBuilder().header(1, 1, 16, 4).image(bytes({0, 0x80, 1, 0x40, 2})).end(),
         rgba({0x80, 0x80, 0x80, 0x40})},
        {"filters undone: Sub, Up, Average, Paeth",
         PngBuilder().header(2, 4, 8, 0).image(bytes({1, 10, 5, 2, 1, 1, 3, 4, 6, 4, 1, 2})).end(),
         rgba({10, 10, 10, 255, 15, 15, 15, 255, 11, 11, 11, 255, 16, 16, 16, 255,
               9,  9,  9,  255, 18, 18, 18, 255, 10, 10, 10, 255, 20, 20, 20, 255})},
    };
    for (const Case& c : cases) {
        PngImage image;
        EXPECT_TRUE(decode(c.file, image)) << c.what;
        EXPECT_EQ(image.pixels, c.pixels) << c.what;
        tess::testing::ReferenceImage reference;
        // libpng is held to the same expected bytes, so a wrong entry in the table shows up too.
        if (c.standard) {
            ASSERT_TRUE(tess::testing::libpng_decode(
                reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), reference));
            EXPECT_EQ(reference.pixels, c.pixels) << "libpng disagrees: " << c.what;
        }
    }
}

TEST(PngDecoder, ImageDataSplitOverChunksDecodesAsOne) {
    const std::string raw = bytes({0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12});
    const std::string z = tess::testing::zlib_compress(raw);
    PngBuilder split;
    split.header(2, 2, 8, 2);
    // One chunk for each compressed byte, so the decoder has to carry its inflate state over a
    // chunk end at every point of the stream.
    for (char c : z) {
        split.chunk("IDAT", std::string(1, c));
    }
    // The compressed data are complete by now; another chunk and an empty IDAT after it must not
    // spoil the result.
    split.chunk("tEXt", "between").chunk("IDAT", "");
    PngImage whole;
    PngImage pieces;
    ASSERT_TRUE(decode(PngBuilder().header(2, 2, 8, 2).image(raw).end(), whole));
    ASSERT_TRUE(decode(split.end(), pieces));
    EXPECT_EQ(pieces.pixels, whole.pixels);
}

TEST(PngDecoder, SizeLimits) {
    // Image data that end at once: the header is taken and nothing drawn.
    const std::string empty = tess::testing::zlib_compress("");
    struct Case {
        uint32_t width, height;
        // Whether the header is accepted. A side of 16385 is refused even when the other is 1. In
        // the last case 2^31 * 2^31 * 4 is 2^64, which wraps to 0 in 64 bits, so a check of the
        // product alone would let it through.
        bool taken;
    } cases[] = {
        {16384, 4096, true},  // 256 MiB of output
        {16384, 4097, false},
        {16385, 1, false},
        {1, 16385, false},
        {0, 1, false},
        {0x80000000u, 0x80000000u, false},
    };
    for (const Case& c : cases) {
        PngImage image;
        // Accepted sizes fail too, since no row arrives; the width and the buffer size tell them
        // from refused ones.
        EXPECT_FALSE(
            decode(PngBuilder().header(c.width, c.height, 8, 6).chunk("IDAT", empty).end(), image));
        EXPECT_EQ(image.width, c.taken ? c.width : 0) << c.width << "x" << c.height;
        EXPECT_EQ(image.pixels.size(), c.taken ? size_t{c.width} * c.height * 4 : 0);
    }
}

// A palette holds from one entry up to 2 to the power of the bit depth: 2 at 1 bit, 16 at 4 bits,
// 256 at 8 bits.
TEST(PngDecoder, PaletteLengthAgainstBitDepth) {
    struct Case {
        int depth;
        int entries;
        bool ok;
    } cases[] = {{1, 2, true},   {1, 3, false},   {4, 16, true}, {4, 17, false},
                 {8, 256, true}, {8, 257, false}, {8, 0, false}};
    for (const Case& c : cases) {
        PngImage image;
        const std::string file = PngBuilder()
                                     .header(1, 1, c.depth, 3)
                                     .chunk("PLTE", std::string(size_t(c.entries) * 3, '\x11'))
                                     .image(bytes({0, 0}))
                                     .end();
        EXPECT_EQ(decode(file, image), c.ok) << c.depth << " bits, " << c.entries << " entries";
        // 0x11 is 17. A refused palette still leaves the one pixel that the header asked for, as
        // zeros.
        EXPECT_EQ(image.pixels, c.ok ? rgba({17, 17, 17, 255}) : rgba({0, 0, 0, 0}));
    }
}

TEST(PngDecoder, ImageDataLongerOrShorterThanTheRows) {
    // Two rows of one RGBA pixel; rows that the data do not reach stay zero.
    const std::string row1 = bytes({0, 1, 2, 3, 4});
    const std::string row2 = bytes({0, 5, 6, 7, 8});
    // Five bytes make a row. With its last byte missing the whole second row stays zero, not just
    // the final sample. Bytes past the last row are ignored and do not fail the decode.
    struct Case {
        std::string raw;
        bool ok;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {row1 + row2, true, rgba({1, 2, 3, 4, 5, 6, 7, 8})},
        {row1 + row2 + std::string(100000, 'x'), true, rgba({1, 2, 3, 4, 5, 6, 7, 8})},
        {row1 + row2.substr(0, 4), false, rgba({1, 2, 3, 4, 0, 0, 0, 0})},
        {row1 + bytes({5, 5, 6, 7, 8}), false, rgba({1, 2, 3, 4, 0, 0, 0, 0})},  // filter 5
    };
    for (const Case& c : cases) {
        PngImage image;
        EXPECT_EQ(decode(PngBuilder().header(1, 2, 8, 6).image(c.raw).end(), image), c.ok);
        EXPECT_EQ(image.pixels, c.pixels);
    }
}

TEST(PngDecoder, DamagedFilesFailAndKeepWhatTheyHold) {
    const std::string row = bytes({0, 9, 9, 9, 9});
    const std::string good = PngBuilder().header(1, 1, 8, 6).image(row).end();
    std::string dictionary = PngBuilder().header(1, 1, 8, 6).bytes();
    std::string z = tess::testing::zlib_compress(row);
    z[1] = char(z[1] | 0x20);
    z[1] = char(z[1] + (31 - (uint8_t(z[0]) * 256 + uint8_t(z[1])) % 31) % 31);
    struct Case {
        const char* what;
        std::string file;
        // How far decoding got: 0 where the signature or header is refused or missing, 1 where the
        // header was taken before the damage. The first 33 bytes are the 8-byte signature and the
        // 25-byte IHDR chunk, so the cases cut there keep a whole header and add a broken chunk.
        uint32_t width;
    } cases[] = {
        {"wrong signature", "\x89PNG\r\n\x1a\x0b" + good.substr(8), 0},
        {"no header", PngBuilder().image(row).end(), 0},
        {"no image data", PngBuilder().header(1, 1, 8, 6).end(), 1},
        {"preset dictionary", PngBuilder().header(1, 1, 8, 6).chunk("IDAT", z).end(), 1},
        {"chunk longer than the file", good.substr(0, 33) + be32(1000) + "IDAT", 1},
        {"chunk length of 2^31", good.substr(0, 33) + be32(0x80000000u) + "tEXt", 1},
        {"PLTE not whole entries",
         PngBuilder().header(1, 1, 8, 3).chunk("PLTE", "ab").image(bytes({0, 0})).end(), 1},
        {"colour type 1", PngBuilder().header(1, 1, 8, 1).image(row).end(), 0},
        {"bit depth 16 for a palette", PngBuilder().header(1, 1, 16, 3).image(row).end(), 0},
        {"interlace method 2", PngBuilder().header(1, 1, 8, 6, 2).image(row).end(), 0},
    };
    for (const Case& c : cases) {
        PngImage image;
        EXPECT_FALSE(decode(c.file, image)) << c.what;
        EXPECT_EQ(image.width, c.width) << c.what;
    }
    // Every truncation: no crash, and a success only when the rows were all
    // there (the file ends after IDAT), with the same pixels.
    PngImage whole;
    ASSERT_TRUE(decode(good, whole));
    // Goes from the empty file to one byte short of the whole.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        PngImage image;
        if (decode(good.substr(0, cut), image)) {
            EXPECT_EQ(image.pixels, whole.pixels) << cut;
        }
    }
}

// gAMA stores the value times 100000, so 45455 is 0.45455, about 1 / 2.2. The grey 100 must come
// out unchanged.
TEST(PngDecoder, GammaIsReportedNotApplied) {
    PngImage image;
    ASSERT_TRUE(decode(
        PngBuilder().header(1, 1, 8, 0).chunk("gAMA", be32(45455)).image(bytes({0, 100})).end(),
        image));
    EXPECT_EQ(image.gamma, 45455u);
    EXPECT_EQ(image.pixels, rgba({100, 100, 100, 255}));
}
}  // namespace

// The output memory is not cleared before decoding, so the decoder itself
// must write every byte of it: a damaged file gives the same bytes whatever
// the memory held before, zeros where the data do not reach.
TEST(PngDecoder, EveryOutputByteIsWrittenWhateverTheFileHolds) {
    // Rows take 28 bytes for RGB and 10 for grey, the filter type first, so byte 30 is the filter
    // type of the fourth grey row. y % 5 runs 0, 1, 2, 3, 4, 0, 1 and so uses each of the five
    // filters.
    std::string rgb_rows, grey_rows;
    for (int y = 0; y < 7; ++y) {
        rgb_rows += char(y % 5);
        grey_rows += char(y % 5);
        for (int x = 0; x < 9 * 3; ++x) {
            rgb_rows += char(x * 11 + y * 7);
        }
        for (int x = 0; x < 9; ++x) {
            grey_rows += char(x * 13 + y);
        }
    }
    // Adam7 passes of a 9 x 7 grey image: the scanlines of each pass.
    std::string interlaced;
    const int pass_w[7] = {2, 1, 3, 2, 5, 4, 9}, pass_h[7] = {1, 1, 1, 2, 2, 3, 3};
    for (int p = 0; p < 7; ++p) {
        for (int r = 0; r < pass_h[p]; ++r) {
            interlaced += char(p % 5);
            for (int x = 0; x < pass_w[p]; ++x) {
                interlaced += char(x * 29 + r * 3 + p);
            }
        }
    }
    const std::string files[] = {
        PngBuilder().header(9, 7, 8, 2).image(rgb_rows).end(),
        PngBuilder().header(9, 7, 8, 0, 1).image(interlaced).end(),
        // A palette of two entries and indexes past it.
        PngBuilder().header(9, 7, 8, 3).chunk("PLTE", kPalette.substr(0, 6)).image(grey_rows).end(),
        // Bad filter types from the fourth row on.
        PngBuilder()
            .header(9, 7, 8, 0)
            .image(grey_rows.substr(0, 30) + char(9) + grey_rows.substr(31))
            .end(),
    };
    for (const std::string& file : files) {
        // Signature and header fill 33 bytes. With fewer, the decoder might not get as far as
        // asking for memory, and dirty would keep its fill.
        for (size_t cut = 33; cut <= file.size(); ++cut) {
            // Four bytes for each of the 63 pixels. A byte that the decoder leaves alone stays 0
            // in one buffer and 0xAB in the other, so the comparison finds it.
            std::vector<uint8_t> cleared(9 * 7 * 4, 0), dirty(9 * 7 * 4, 0xAB);
            for (std::vector<uint8_t>* out : {&cleared, &dirty}) {
                // The callback hands the decoder the memory to write to. Whether the decode
                // succeeds is not looked at, as cut files may fail; just the bytes count here.
                tess::png::decodePngTo(reinterpret_cast<const uint8_t*>(file.data()), cut,
                                       [out](const tess::png::PngInfo&) { return out->data(); });
            }
            EXPECT_EQ(dirty, cleared) << cut;
        }
    }
}
