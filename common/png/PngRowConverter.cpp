// Scanline to RGBA conversion; see PngRowConverter.h.
#include "common/png/PngRowConverter.h"

#include <cstring>

namespace tess::png {

namespace {
enum ColourType : unsigned { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

// Copying the bytes fixes their order in memory, not in the number, so storing the word later with
// memcpy puts red first on any machine.
inline uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t v;
    std::memcpy(&v, bytes, 4);
    return v;
}

// Expands samples of 1, 2 or 4 bits through the table. Whole bytes go first, so the inner loop has
// a fixed length; with Depth 2 and 5 pixels, the first byte gives four and the tail below takes
// the fifth.
template <unsigned Depth>
void convert_indexed(const uint8_t* src, uint32_t count, uint8_t* dst, const uint32_t* table) {
    constexpr unsigned kPerByte = 8 / Depth;
    constexpr unsigned kMask = (1u << Depth) - 1;
    uint32_t i = 0;
    for (; i + kPerByte <= count; i += kPerByte) {
        const unsigned byte = *src++;
        for (unsigned k = 0; k < kPerByte; ++k) {
            // The leftmost pixel sits in the highest bits: at Depth 2 the byte 0xB1 is shifted by
            // 6, 4, 2 and 0 and gives the indexes 2, 3, 0, 1.
            const unsigned index = (byte >> (8 - Depth * (k + 1))) & kMask;
            std::memcpy(dst, &table[index], 4);
            dst += 4;
        }
    }
    // When the width fills its last byte exactly, src already points past the row and must not be
    // read.
    if (i < count) {
        // The last byte of a row carries its pixels in its high bits.
        const unsigned byte = *src;
        for (unsigned k = 0; i < count; ++i, ++k) {
            const unsigned index = (byte >> (8 - Depth * (k + 1))) & kMask;
            std::memcpy(dst, &table[index], 4);
            dst += 4;
        }
    }
}
}  // namespace

// Depths below 8 are valid only with one sample per pixel. The converter relies on this: convert()
// unpacks bits only for kIndexed and reads the other kinds as whole bytes.
bool is_valid_png_format(unsigned colour_type, unsigned bit_depth) {
    switch (colour_type) {
        case kGrey:
            return bit_depth == 1 || bit_depth == 2 || bit_depth == 4 || bit_depth == 8 ||
                   bit_depth == 16;
        case kPalette:
            return bit_depth == 1 || bit_depth == 2 || bit_depth == 4 || bit_depth == 8;
        case kRgb:
        case kGreyAlpha:
        case kRgba:
            return bit_depth == 8 || bit_depth == 16;
        default:
            return false;
    }
}

// Palette and grey share the default of 1, and so does an unknown type, so this cannot stand in
// for the validity check.
unsigned png_channels(unsigned colour_type) {
    switch (colour_type) {
        case kRgb:
            return 3;
        case kGreyAlpha:
            return 2;
        case kRgba:
            return 4;
        default:
            return 1;
    }
}

// Copies what it needs of the palette and the tRNS bytes into table_ and key_, so convert() reads
// neither the chunks nor the file.
PngRowConverter::PngRowConverter(const PngHeader& header, const PngChunks& chunks,
                                 const uint8_t* file)
    : depth_(header.bit_depth) {
    const uint8_t* trns = file + chunks.transparency.offset;
    // A size of 0 makes every length test below fail, so trns is not read when there is no such
    // chunk.
    const size_t trns_size = chunks.has_transparency ? chunks.transparency.size : 0;
    const bool wide = depth_ == 16;
    switch (header.colour_type) {
        case kGrey:
            has_key_ = trns_size >= 2;
            if (has_key_) {
                key_[0] = read_be16(trns);
            }
            if (wide) {
                kind_ = Kind::kGrey16;
                break;
            }
            kind_ = Kind::kIndexed;
            for (unsigned v = 0; v < (1u << depth_); ++v) {
                // The division is exact at each depth: at 2 bits the samples 0, 1, 2, 3 become 0,
                // 85, 170, 255.
                const uint8_t grey = uint8_t(v * 255 / ((1u << depth_) - 1));
                // The key is compared with the raw sample, before scaling: at 2 bits a key of 1
                // clears the grey that comes out as 85.
                const bool clear = has_key_ && v == key_[0];
                table_[v] = rgba(grey, grey, grey, clear ? 0 : 255);
            }
            break;
        case kPalette:
            kind_ = Kind::kIndexed;
            // Indexes past the palette stay zero: their pixels are not drawn.
            for (unsigned i = 0; i < chunks.palette_entries; ++i) {
                const uint8_t alpha = i < trns_size ? trns[i] : 255;
                const uint8_t* p = chunks.palette + 3 * i;
                table_[i] = rgba(p[0], p[1], p[2], alpha);
            }
            break;
        case kRgb:
            // The three keys take two bytes each even when samples have 8 bits; a shorter chunk
            // leaves the image opaque.
            has_key_ = trns_size >= 6;
            if (has_key_) {
                key_[0] = read_be16(trns);
                key_[1] = read_be16(trns + 2);
                key_[2] = read_be16(trns + 4);
            }
            kind_ = wide ? Kind::kRgb16 : Kind::kRgb8;
            break;
        case kGreyAlpha:
            kind_ = wide ? Kind::kGreyAlpha16 : Kind::kGreyAlpha8;
            break;
        default:
            kind_ = wide ? Kind::kRgba16 : Kind::kRgba8;
            break;
    }
}

// Expects src without its filter byte. The kind is chosen outside the loops, so the choice costs
// one switch or two per call, not per pixel.
void PngRowConverter::convert(const uint8_t* src, uint32_t count, uint8_t* dst) const {
    switch (kind_) {
        case Kind::kIndexed:
            switch (depth_) {
                case 1:
                    convert_indexed<1>(src, count, dst, table_);
                    break;
                case 2:
                    convert_indexed<2>(src, count, dst, table_);
                    break;
                case 4:
                    convert_indexed<4>(src, count, dst, table_);
                    break;
                default:
                    // At 8 bits the byte is the index itself, and the 256 entries of table_ cover
                    // every value it can have.
                    for (uint32_t i = 0; i < count; ++i) {
                        std::memcpy(dst + 4 * size_t{i}, &table_[src[i]], 4);
                    }
                    break;
            }
            break;
        case Kind::kGrey16:
            for (uint32_t i = 0; i < count; ++i, src += 2, dst += 4) {
                dst[0] = dst[1] = dst[2] = src[0];
                // Both bytes count here though only the high one is shown: with the key 0x1234, a
                // sample 0x1235 stays opaque at the same grey, 0x12.
                dst[3] = has_key_ && read_be16(src) == key_[0] ? 0 : 255;
            }
            break;
        case Kind::kRgb8:
            if (!has_key_) {
                // A word at a time, its fourth byte (the next pixel's red,
                // or past the row for the last pixel) replaced by alpha.
                uint32_t i = 0;
                // Stopping one pixel early keeps the 4-byte load inside the row: for 3 pixels (9
                // bytes) the loads start at 0 and 3, while one at 6 would read a tenth byte.
                for (; i + 1 < count; ++i, src += 3, dst += 4) {
                    uint32_t pixel;
                    std::memcpy(&pixel, src, 4);
                    pixel |= 0xff000000u;  // little-endian: byte 3 is alpha
                    std::memcpy(dst, &pixel, 4);
                }
                if (i < count) {
                    dst[0] = src[0];
                    dst[1] = src[1];
                    dst[2] = src[2];
                    dst[3] = 255;
                }
                break;
            }
            for (uint32_t i = 0; i < count; ++i, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = src[0] == key_[0] && src[1] == key_[1] && src[2] == key_[2] ? 0 : 255;
            }
            break;
        case Kind::kRgb16:
            for (uint32_t i = 0; i < count; ++i, src += 6, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[2];
                dst[2] = src[4];
                // Samples are big-endian, so the even offsets hold the high bytes; the key must
                // match all three samples in full.
                dst[3] = has_key_ && read_be16(src) == key_[0] && read_be16(src + 2) == key_[1] &&
                                 read_be16(src + 4) == key_[2]
                             ? 0
                             : 255;
            }
            break;
        case Kind::kGreyAlpha8:
            for (uint32_t i = 0; i < count; ++i, src += 2, dst += 4) {
                dst[0] = dst[1] = dst[2] = src[0];
                dst[3] = src[1];
            }
            break;
        case Kind::kGreyAlpha16:
            for (uint32_t i = 0; i < count; ++i, src += 4, dst += 4) {
                dst[0] = dst[1] = dst[2] = src[0];
                // Offset 2 is the high byte of alpha. Types with their own alpha never consult the
                // key.
                dst[3] = src[2];
            }
            break;
        case Kind::kRgba8:
            // The row already has the output's layout.
            std::memcpy(dst, src, size_t{count} * 4);
            break;
        case Kind::kRgba16:
            for (uint32_t i = 0; i < count; ++i, src += 8, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[2];
                dst[2] = src[4];
                dst[3] = src[6];
            }
            break;
    }
}

}  // namespace tess::png
