// The PNG chunk walk; see PngChunks.h.
#include "common/png/PngChunks.h"

#include <cstring>

namespace tess::png {

namespace {
// Steps from chunk to chunk, compares each big-endian type word with a four-letter name packed the
// same way, and gathers what the decoder needs. Image data and transparency are recorded as places
// in the file, so its bytes must outlive the result. A repeated PLTE or tRNS replaces the earlier
// one, while IDAT pieces accumulate.
constexpr uint32_t chunk_type(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
           uint32_t(uint8_t(name[2])) << 8 | uint8_t(name[3]);
}
constexpr uint32_t kMaxChunkLength = 0x7fffffff;
}  // namespace

bool walk_png_chunks(const uint8_t* bytes, size_t count, PngChunks& chunks) {
    if (count < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, 8) != 0) {
        return false;
    }
    size_t at = 8;
    while (at < count) {
        // Length, type, data, CRC: the header and the CRC take 12 bytes.
        if (count - at < 12) {
            return false;
        }
        const uint32_t length = read_be32(bytes + at);
        const uint32_t type = read_be32(bytes + at + 4);
        // At least 12 bytes remain here, so the subtraction cannot wrap. With 20 bytes left, a
        // length of 8 fits and 9 fails.
        if (length > kMaxChunkLength || count - at - 12 < length) {
            return false;
        }
        const uint8_t* data = bytes + at + 8;
        const size_t data_offset = at + 8;
        at += size_t{12} + length;

        if (type == chunk_type("IHDR")) {
            // A shorter header is skipped and leaves has_header as it was.
            if (length >= 13) {
                PngHeader& h = chunks.header;
                h.width = read_be32(data);
                h.height = read_be32(data + 4);
                h.bit_depth = data[8];
                h.colour_type = data[9];
                h.compression = data[10];
                h.filter = data[11];
                h.interlace = data[12];
                chunks.has_header = true;
            }
        } else if (type == chunk_type("PLTE")) {
            if (length % 3 != 0 || length > sizeof chunks.palette) {
                return false;
            }
            chunks.palette_entries = length / 3;
            std::memcpy(chunks.palette, data, length);
        } else if (type == chunk_type("IDAT")) {
            // Dropping empty pieces lets an empty image_data mean that there are no compressed
            // bytes at all.
            if (length != 0) {
                chunks.image_data.push_back({data, length});
            }
        } else if (type == chunk_type("tRNS")) {
            chunks.has_transparency = true;
            chunks.transparency = {data_offset, length};
        } else if (type == chunk_type("gAMA")) {
            if (length >= 4) {
                chunks.gamma = read_be32(data);
            }
        } else if (type == chunk_type("IEND")) {
            // Bytes after IEND are not looked at; a file that stops exactly after another chunk
            // also passes.
            break;
        }
    }
    return true;
}

}  // namespace tess::png
