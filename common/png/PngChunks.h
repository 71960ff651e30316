// The chunk walk of a PNG file: what the decoder needs from IHDR, PLTE,
// tRNS, gAMA and IDAT, with every length checked against the bytes that
// remain. Other chunks are skipped; CRCs are not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/png/Inflater.h"

namespace tess::png {

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bit_depth = 0;
    uint8_t colour_type = 0;
    uint8_t compression = 0;
    uint8_t filter = 0;
    uint8_t interlace = 0;
};

struct PngByteRange {
    size_t offset = 0;
    size_t size = 0;
};

struct PngChunks {
    bool has_header = false;
    PngHeader header;
    unsigned palette_entries = 0;
    uint8_t palette[256 * 3] = {};
    // The last tRNS chunk; what it means depends on the colour type.
    bool has_transparency = false;
    PngByteRange transparency;
    uint32_t gamma = 100000;
    // The data of the IDAT chunks that have any, in file order: the pieces
    // of one zlib stream, pointing into the file.
    std::vector<InflateInput> image_data;
};

inline constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

// Fills `chunks` from the file. False on a wrong signature, a chunk that
// does not fit in the file or claims more than 2^31 - 1 bytes, or a PLTE
// whose length is not a whole number of entries of at most 256; what was
// found before stays in `chunks`.
bool walk_png_chunks(const uint8_t* bytes, size_t count, PngChunks& chunks);

inline uint32_t read_be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline uint16_t read_be16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}

}  // namespace tess::png
