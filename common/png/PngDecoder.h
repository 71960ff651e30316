// The built-in PNG decoder (ISO/IEC 15948): every colour type and bit depth
// of the standard, interlaced or not, decoded from a whole file in memory to
// 8 bits per channel, red, green, blue and alpha, rows top to bottom.
//
// Samples of 16 bits give their high byte; samples below 8 bits are scaled
// to 0..255 (a 1-bit white is 255). Without an alpha channel, alpha is 255,
// or 0 where a grey or RGB sample equals the tRNS key at full depth; palette
// pixels take the tRNS alpha of their index (255 past its end). Chunk CRCs
// and the Adler-32 of the image data are read but not checked, and gamma is
// reported, not applied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tess::png {

// Byte order of each output pixel. Bgra is the memory order of a 32-bit
// device-independent bitmap, so a loader can take the pixels as they are.
enum class PixelOrder { kRgba, kBgra };

struct PngOptions {
    PixelOrder order = PixelOrder::kRgba;
    // Largest output accepted, in bytes (width * height * 4).
    size_t max_output_bytes = size_t{256} << 20;
};

struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    // The gAMA value times 100000 (100000 when the file has none).
    uint32_t gamma = 100000;
    // width * height * 4 bytes; pixels the data do not reach stay zero.
    std::vector<uint8_t> pixels;
};

// Largest width or height accepted.
inline constexpr uint32_t kMaxPngSide = 16384;

// Decodes `count` bytes. True when every row was decoded. On failure the
// pixels decoded so far stay: width and height are set (and the pixels
// allocated) as soon as a valid header was read, so a damaged file can
// still show what it holds.
bool decodePng(const uint8_t* bytes, size_t count, PngImage& image, const PngOptions& options = {});

}  // namespace tess::png
