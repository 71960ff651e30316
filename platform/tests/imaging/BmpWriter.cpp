/*
 * Turns a DecodedImage into the bytes of a BMP file held in memory. The info header and palette
 * are built first, then the pixel rows, and the 14-byte file header comes last because it states
 * the sizes of both. The three parts are then joined in file order. One palette, filled before
 * anything else, supplies both the colour table and the index stored for each pixel.
 */
#include "BmpWriter.h"

#include <algorithm>

namespace tess::platform::test {

namespace {
void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
// The low half goes first, matching put16, so 0x11223344 is stored as 44 33 22 11, the
// little-endian order BMP uses.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
}  // namespace

std::vector<uint8_t> BmpWriter::write(const DecodedImage& image, const BmpLayout& layout) {
    std::vector<uint32_t> palette;
    // Deeper formats leave the palette empty, so they write no entries and a colour count of 0.
    if (layout.bits <= 8) {
        for (uint32_t p : image.pixels) {
            if (std::find(palette.begin(), palette.end(), p) == palette.end()) {
                palette.push_back(p);
            }
        }
    }
    std::vector<uint8_t> head;
    std::vector<uint8_t> info;
    if (layout.core_header) {
        put32(info, 12);
        put16(info, image.width);
        put16(info, image.height);
        put16(info, 1);
        put16(info, layout.bits);
    } else {
        put32(info, 40);
        put32(info, image.width);
        // A negative height marks rows stored from the top down. A height of 3 becomes -3 and is
        // written as 0xFFFFFFFD.
        put32(info, layout.top_down ? -image.height : image.height);
        put16(info, 1);
        put16(info, layout.bits);
        put32(info, layout.bitfields_565 ? 3 : layout.compression);
        put32(info, 0);
        put32(info, 2835);
        put32(info, 2835);
        put32(info, static_cast<uint32_t>(palette.size()));
        put32(info, 0);
        // The masks count towards info.size(), so the pixel offset written below grows from 54 to
        // 66.
        if (layout.bitfields_565) {
            put32(info, 0xF800);
            put32(info, 0x07E0);
            put32(info, 0x001F);
        }
    }
    for (uint32_t p : palette) {
        info.push_back(p & 0xFF);
        info.push_back((p >> 8) & 0xFF);
        info.push_back((p >> 16) & 0xFF);
        if (!layout.core_header) {
            info.push_back(0);
        }
    }
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) /
    // 32 is 4 words, so 16 bytes with one left as zero.
    size_t stride = ((static_cast<size_t>(image.width) * layout.bits + 31) / 32) * 4;
    std::vector<uint8_t> pixels(stride * image.height, 0);
    for (int row = 0; row < image.height; ++row) {
        // A core header has no sign to mark top-down rows.
        bool top_down = layout.top_down && !layout.core_header;
        int y = top_down ? row : image.height - 1 - row;
        uint8_t* dst = pixels.data() + stride * row;
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.at(x, y);
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            switch (layout.bits) {
                case 1:
                case 4:
                case 8: {
                    auto index = static_cast<unsigned>(
                        std::find(palette.begin(), palette.end(), p) - palette.begin());
                    unsigned per_byte = 8 / layout.bits;
                    // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and
                    // x = 1 by 0. The OR below relies on the buffer starting out zeroed.
                    unsigned shift = 8 - layout.bits * (x % per_byte + 1);
                    dst[x / per_byte] |= static_cast<uint8_t>(index << shift);
                    break;
                }
                case 16: {
                    uint32_t v = layout.bitfields_565
                                     ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                     : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                    dst[2 * x] = v & 0xFF;
                    dst[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                    break;
                }
                case 24:
                    dst[3 * x] = static_cast<uint8_t>(b);
                    dst[3 * x + 1] = static_cast<uint8_t>(g);
                    dst[3 * x + 2] = static_cast<uint8_t>(r);
                    break;
                case 32:
                    dst[4 * x] = static_cast<uint8_t>(b);
                    dst[4 * x + 1] = static_cast<uint8_t>(g);
                    dst[4 * x + 2] = static_cast<uint8_t>(r);
                    dst[4 * x + 3] = 0xFF;
                    break;
            }
        }
    }
    head.push_back('B');
    head.push_back('M');
    put32(head, static_cast<uint32_t>(14 + info.size() + pixels.size()));
    put32(head, 0);
    put32(head, static_cast<uint32_t>(14 + info.size()));
    head.insert(head.end(), info.begin(), info.end());
    head.insert(head.end(), pixels.begin(), pixels.end());
    return head;
}

}  // namespace tess::platform::test
