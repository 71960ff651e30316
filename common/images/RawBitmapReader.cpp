/*
 * Checks a BMP's two headers, skips to the pixel data and reads it into a new DIB section in one
 * go. The information header and palette are gathered in one buffer, because CreateDIBSection
 * later takes that buffer as its BITMAPINFO. The code keeps its own count of bytes consumed, which
 * must agree with the archive position when the gap before the pixels is skipped.
 */
#include "common/images/RawBitmapReader.h"

#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/archive/ArchiveReader.h"

namespace tess {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// As far as the decompressor goes for any picture.
constexpr int32_t kMaxSide = 10000;
constexpr uint64_t kMaxPixelBytes = uint64_t{64} << 20;

// Builds the number byte by byte, so neither alignment nor the host's byte order matters.
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool read_exactly(ArchiveReader& archive, void* buffer, uint32_t count) {
    return archive.read(buffer, count) == count;
}

}  // namespace

HBITMAP load_zipped_image(ArchiveReader& archive, const std::u16string& entry_name) {
    archive.seek(0);
    uint8_t file_header[kFileHeaderSize];
    // Room for the information header and the largest palette after it.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    if (!read_exactly(archive, file_header, kFileHeaderSize) ||
        !read_exactly(archive, info.data(), kInfoHeaderSize)) {
        return nullptr;
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, info.data(), sizeof(header));
    uint32_t bits = header.biBitCount;
    if (file_header[0] != 'B' || file_header[1] != 'M' || header.biSize != kInfoHeaderSize ||
        header.biWidth < 1 || header.biWidth > kMaxSide || header.biHeight == 0 ||
        header.biHeight < -kMaxSide || header.biHeight > kMaxSide ||
        header.biCompression != BI_RGB ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return nullptr;
    }
    uint32_t consumed = kFileHeaderSize + kInfoHeaderSize;
    if (bits <= 8) {
        // Four bytes for each of 2^bits colours: 8 bits give 4 << 8 = 1024 bytes, which exactly
        // fills the room after the header.
        uint32_t palette_bytes = 4u << bits;
        if (!read_exactly(archive, info.data() + kInfoHeaderSize, palette_bytes)) {
            return nullptr;
        }
        consumed += palette_bytes;
    }
    uint32_t pixel_offset = le32(file_header + 10);
    // Refuses pixels that would start inside the headers or palette; the unsigned subtraction
    // below would wrap for them.
    if (pixel_offset < consumed) {
        return nullptr;
    }
    archive.seek(archive.position() + (pixel_offset - consumed));

    uint64_t rows = static_cast<uint64_t>(header.biHeight < 0 ? -int64_t{header.biHeight}
                                                              : int64_t{header.biHeight});
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 words, so 32 bytes.
    uint64_t stride = ((static_cast<uint64_t>(header.biWidth) * bits + 31) / 32) * 4;
    uint64_t pixel_bytes = rows * stride;
    // The cap also keeps the count within the 32 bits that the read below takes.
    if (pixel_bytes > kMaxPixelBytes) {
        return nullptr;
    }
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                      DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap || !pixels) {
        if (bitmap) {
            DeleteObject(bitmap);
        }
        return nullptr;
    }
    get_log()
        .write(u"load_zipped_image: ")
        .write(entry_name)
        .write(u" - ")
        .write(pixel_bytes)
        .write(u"\n");
    if (!read_exactly(archive, pixels, static_cast<uint32_t>(pixel_bytes))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

}  // namespace tess
