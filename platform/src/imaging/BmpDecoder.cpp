/*
 * Decodes a bitmap in one forward pass over the headers and palette, then jumps to the pixel
 * offset the file names. Sizes, depth and compression are checked before the image is allocated,
 * and the pixel data is then either run through the run-length decoder or unpacked row by row.
 * Palette entries and colour masks both end in the same packed pixel form. The byte reader
 * remembers a failed read, so groups of fields are read first and checked once.
 */
#include "BmpDecoder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "ByteReader.h"

namespace tess::platform {

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

// One colour channel given by a bit mask: its position and width, and the
// scale from its range up to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    // Mask 0x03E0 gives shift 5 and max 31. A zero mask is left out because its count of trailing
    // zeros is 32, and shifting a 32-bit value that far is undefined.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            max = mask >> shift;
        }
    }
    uint32_t value(uint32_t pixel) const {
        // A channel without a mask reads as 0; this also keeps the division below from dividing by
        // zero.
        if (max == 0) {
            return 0;
        }
        uint32_t v = (pixel & mask) >> shift;
        // Adding half of max rounds to the nearest step: 16 of 31 becomes (4080 + 15) / 31 = 132,
        // and 31 of 31 becomes 255. The product is taken in 64 bits because a mask may be up to 32
        // bits wide.
        return static_cast<uint32_t>((uint64_t{v} * 255 + max / 2) / max);
    }
};

struct Header {
    // Sizes are held in 64 bits so that decode_bmp can negate even the smallest 32-bit height
    // without overflow.
    int64_t width = 0;
    int64_t height = 0;  // positive: bottom-up
    uint32_t bit_count = 0;
    uint32_t compression = kBiRgb;
    uint32_t colours_used = 0;
    uint32_t header_size = 0;
    std::array<uint32_t, 3> masks{};  // red, green, blue
    bool has_masks = false;
};

bool read_header(ByteReader& in, Header& h) {
    h.header_size = in.u32();
    // The core header has unsigned 16-bit sizes and no compression field, so compression stays
    // kBiRgb and the height is never negative.
    if (h.header_size == kCoreHeaderSize) {
        h.width = in.u16();
        h.height = in.u16();
        in.u16();  // planes
        h.bit_count = in.u16();
        return in.ok();
    }
    if (h.header_size < kInfoHeaderSize) {
        return false;
    }
    h.width = in.i32();
    h.height = in.i32();
    in.u16();  // planes
    h.bit_count = in.u16();
    h.compression = in.u32();
    in.skip(12);  // image size, resolution
    h.colours_used = in.u32();
    in.u32();  // important colours
    // From 52 bytes on, the masks lie inside the header. They are read whatever the compression
    // says, but decode_bmp uses them only for kBiBitfields. The skip then lands on the palette: a
    // 108-byte header has 56 bytes left.
    if (h.header_size >= kInfoHeaderSize + 12) {
        for (uint32_t& m : h.masks) {
            m = in.u32();
        }
        h.has_masks = true;
        in.skip(h.header_size - kInfoHeaderSize - 12);
    } else if (h.compression == kBiBitfields) {
        // A 40-byte header keeps its masks right after it.
        for (uint32_t& m : h.masks) {
            m = in.u32();
        }
        h.has_masks = true;
    }
    return in.ok();
}

// Run-length rows, bottom-up: pairs of (count, value) paint count pixels;
// a zero count escapes to end of row (0), end of picture (1), a jump (2,
// dx, dy) or a literal run of n pixels padded to an even byte count.
// Pixels the runs skip keep palette colour 0's place as black. Writes past
// the right edge or the top are dropped; a stream without its end marker
// is damaged.
bool decode_rle(std::span<const uint8_t> data, uint32_t bits,
                const std::array<uint32_t, 256>& palette, DecodedImage& out) {
    ByteReader in(data);
    int x = 0;
    int y = 0;  // counted from the bottom
    auto put = [&](unsigned index) {
        if (x < out.width && y < out.height) {
            out.at(x, out.height - 1 - y) = palette[index];
        }
        // The position stops at the right edge instead of growing, so an overlong run is still
        // consumed but paints nothing more and x cannot overflow.
        x = std::min(x + 1, out.width);
    };
    for (;;) {
        uint8_t count = in.u8();
        uint8_t value = in.u8();
        // Each round consumes two bytes, so data without an end marker runs out and leaves the
        // loop here.
        if (!in.ok()) {
            return false;
        }
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                // At 4 bits the two halves of the value alternate, high half first: count 5 with
                // value 0x12 paints 1, 2, 1, 2, 1.
                put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
            }
            continue;
        }
        switch (value) {
            case 0:
                x = 0;
                y = std::min(y + 1, out.height);
                break;
            case 1:
                return true;
            case 2:
                // Jumps only move right and up, and are held at the edges just as put does.
                x = std::min(x + in.u8(), out.width);
                y = std::min(y + in.u8(), out.height);
                break;
            default: {
                // Five literal pixels take 5 bytes at 8 bits and 3 bytes at 4 bits; the padding
                // makes that 6 and 4. Taking the padding too keeps the next pair aligned.
                size_t bytes = bits == 8 ? value : (value + 1u) / 2;
                const uint8_t* literal = in.take(bytes + bytes % 2);
                if (!literal) {
                    return false;
                }
                for (unsigned i = 0; i < value; ++i) {
                    put(bits == 8 ? literal[i]
                                  : (i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F));
                }
                break;
            }
        }
    }
}

}  // namespace

bool decode_bmp(std::span<const uint8_t> file, const DecodeLimits& limits, DecodedImage& out) {
    ByteReader in(file);
    if (in.u8() != 'B' || in.u8() != 'M') {
        return false;
    }
    in.skip(8);  // file size, reserved
    uint32_t pixel_offset = in.u32();
    Header h;
    if (!in.ok() || !read_header(in, h)) {
        return false;
    }
    bool top_down = h.height < 0;
    int64_t height = top_down ? -h.height : h.height;
    // The limits are asked before the sizes are narrowed to int or used to allocate.
    if (!limits.allows(h.width, height)) {
        return false;
    }
    // Each run-length scheme counts only at its own depth, so a 4-bit file marked kBiRle8 is
    // turned away by the switch below.
    bool rle = (h.bit_count == 8 && h.compression == kBiRle8) ||
               (h.bit_count == 4 && h.compression == kBiRle4);
    if (rle && top_down) {
        return false;  // run-length rows always go bottom-up
    }
    switch (h.bit_count) {
        case 1:
        case 4:
        case 8:
        case 24:
            if (h.compression != kBiRgb && !rle) {
                return false;
            }
            break;
        case 16:
        case 32:
            if (h.compression != kBiRgb && h.compression != kBiBitfields) {
                return false;
            }
            break;
        default:
            return false;
    }

    // Entries the file does not supply stay 0. All 256 exist whatever the depth, so no index of up
    // to 8 bits can fall outside.
    std::array<uint32_t, 256> palette{};
    if (h.bit_count <= 8) {
        uint32_t entries = 1u << h.bit_count;
        // A count of 0 means a full palette, and a larger count than the depth can index is cut to
        // that many.
        uint32_t count = h.colours_used == 0 || h.colours_used > entries ? entries : h.colours_used;
        size_t entry_size = h.header_size == kCoreHeaderSize ? 3 : 4;
        // A core header cannot say how many entries it has; where the pixels
        // begin does.
        if (h.header_size == kCoreHeaderSize && pixel_offset > in.offset()) {
            // With the headers ending at 26 and pixels beginning at 170, 144 bytes are left, which
            // is 48 entries of 3 bytes.
            count = std::min<uint64_t>(count, (pixel_offset - in.offset()) / entry_size);
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = in.take(entry_size);
            if (!e) {
                return false;
            }
            // Entries are stored blue, green, red.
            palette[i] = pack_rgb(e[2], e[1], e[0]);
        }
    }

    std::array<Channel, 3> channels;
    if (h.compression == kBiBitfields && h.has_masks) {
        channels = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
    } else if (h.bit_count == 16) {
        // Without masks, 16-bit pixels hold five bits per channel and leave the top bit unused.
        channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    } else {
        channels = {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
    }

    int width = static_cast<int>(h.width);
    int rows = static_cast<int>(height);
    if (rle) {
        // The pixels may not begin inside the headers or palette already read, and subspan needs
        // an offset within the file.
        if (pixel_offset < in.offset() || pixel_offset > file.size()) {
            return false;
        }
        allocate(out, width, rows);
        if (!decode_rle(file.subspan(pixel_offset), h.bit_count, palette, out)) {
            // Drops the partly painted image, so a failure leaves nothing in out.
            out = {};
            return false;
        }
        return true;
    }
    // Five pixels at 24 bits fill 15 bytes, and the stride rounds that up to 16; two such rows
    // need 16 + 15 = 31 bytes.
    uint64_t row_bytes = (static_cast<uint64_t>(width) * h.bit_count + 7) / 8;
    uint64_t stride = ((static_cast<uint64_t>(width) * h.bit_count + 31) / 32) * 4;
    // The last row may lack its padding: some writers end the file there.
    uint64_t needed = stride * static_cast<uint64_t>(rows - 1) + row_bytes;
    // The offset is compared with the file size first, so the subtraction after it cannot wrap
    // round.
    if (pixel_offset < in.offset() || pixel_offset > file.size() ||
        file.size() - pixel_offset < needed) {
        return false;
    }

    allocate(out, width, rows);
    const uint8_t* data = file.data() + pixel_offset;
    for (int row = 0; row < rows; ++row) {
        const uint8_t* src = data + stride * static_cast<uint64_t>(row);
        // The image's row 0 is its top, so a bottom-up file fills it from the last row backwards.
        uint32_t* dst = &out.at(0, top_down ? row : rows - 1 - row);
        switch (h.bit_count) {
            case 1:
            case 4:
            case 8: {
                unsigned bits = h.bit_count;
                unsigned per_byte = 8 / bits;
                unsigned mask = (1u << bits) - 1;
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel sits in the highest bits: at 4 bits x = 0 shifts by 4 and
                    // x = 1 by 0, while at 1 bit x = 0 shifts by 7.
                    unsigned shift = 8 - bits * (x % per_byte + 1);
                    dst[x] = palette[(src[x / per_byte] >> shift) & mask];
                }
                break;
            }
            case 16:
                for (int x = 0; x < width; ++x) {
                    uint32_t p = src[2 * x] | (src[2 * x + 1] << 8);
                    dst[x] =
                        pack_rgb(channels[0].value(p), channels[1].value(p), channels[2].value(p));
                }
                break;
            case 24:
                for (int x = 0; x < width; ++x) {
                    dst[x] = pack_rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                }
                break;
            case 32:
                for (int x = 0; x < width; ++x) {
                    const uint8_t* s = src + 4 * x;
                    // With the default masks the fourth byte is read but plays no part in the
                    // colour.
                    uint32_t p = static_cast<uint32_t>(s[0]) | (static_cast<uint32_t>(s[1]) << 8) |
                                 (static_cast<uint32_t>(s[2]) << 16) |
                                 (static_cast<uint32_t>(s[3]) << 24);
                    dst[x] =
                        pack_rgb(channels[0].value(p), channels[1].value(p), channels[2].value(p));
                }
                break;
        }
    }
    return true;
}

}  // namespace tess::platform
