/*
 * Builds the whole file in one byte vector. The sizes are worked out first, because the headers in
 * front of the pixels state them; the rows then follow from the last to the first.
 */
#include "tools/skinc/BmpWriter.h"

namespace tess::skinc {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;

// Appends the low `bytes` bytes of `value`, lowest first: 40 in four bytes becomes 28 00 00 00 in
// hex.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<uint8_t> bmp_from_rgba(uint32_t width, uint32_t height, std::span<const uint8_t> rgba) {
    // Rounds a row up to a multiple of four: 5 pixels take 15 bytes, so the stride is 16 with one
    // byte of padding.
    const uint32_t stride = (width * 3 + 3) / 4 * 4;
    const uint32_t pixel_bytes = stride * height;
    std::vector<uint8_t> out;
    out.reserve(kFileHeaderBytes + kInfoHeaderBytes + pixel_bytes);
    // BITMAPFILEHEADER: "BM", file size, two reserved words, pixel offset.
    out.push_back('B');
    out.push_back('M');
    put(out, kFileHeaderBytes + kInfoHeaderBytes + pixel_bytes, 4);
    put(out, 0, 4);
    put(out, kFileHeaderBytes + kInfoHeaderBytes, 4);
    // BITMAPINFOHEADER: size, width, height (positive: bottom-up), one
    // plane, 24 bits, no compression, image size, 72 DPI, no palette.
    put(out, kInfoHeaderBytes, 4);
    put(out, width, 4);
    put(out, height, 4);
    put(out, 1, 2);
    put(out, 24, 2);
    put(out, 0, 4);
    put(out, pixel_bytes, 4);
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, 0, 4);
    put(out, 0, 4);
    for (uint32_t y = height; y-- > 0;) {
        const size_t row = size_t{y} * width * 4;
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = row + size_t{x} * 4;
            // Pixels past the end of a short `rgba` are written black, so the file keeps its
            // stated size.
            const bool inside = at + 2 < rgba.size();
            out.push_back(inside ? rgba[at + 2] : 0);
            out.push_back(inside ? rgba[at + 1] : 0);
            out.push_back(inside ? rgba[at] : 0);
        }
        out.resize(out.size() + (stride - width * 3), 0);
    }
    return out;
}

}  // namespace tess::skinc
