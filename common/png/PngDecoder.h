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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tess::png {

// Byte order of each output pixel. Bgra is the memory order of a 32-bit
// device-independent bitmap, so a loader can take the pixels as they are.
enum class PixelOrder { kRgba, kBgra };

struct PngOptions {
    PixelOrder order = PixelOrder::kRgba;
    // Largest output accepted, in bytes (width * height * 4).
    size_t max_output_bytes = size_t{256} << 20;
    // When set, a failed decode leaves here what is wrong with the file, in
    // a few words (a static text).
    const char** failure = nullptr;
};

// What the header and the chunks before the image data say.
struct PngInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    // The gAMA value times 100000 (100000 when the file has none).
    uint32_t gamma = 100000;
};

// Memory for decoded pixels that is not cleared when it is made: the decoder
// writes every byte of its output once (zeros where the data do not reach),
// so clearing it first would touch every page twice.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) {}
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using PngPixels = std::vector<uint8_t, UnclearedAllocator<uint8_t>>;

// Decoded pixels compare with plain bytes as their contents.
inline bool operator==(const PngPixels& a, const std::vector<uint8_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    // The gAMA value times 100000 (100000 when the file has none).
    uint32_t gamma = 100000;
    // width * height * 4 bytes; pixels the data do not reach are zero.
    PngPixels pixels;
    // After a failed decode, what is wrong with the file; null after a
    // complete one.
    const char* failure = nullptr;
};

// Gives the memory for the output once the header has been read and found
// valid: width * 4 bytes per row, rows one after the other, or null to stop.
using PngOutput = std::function<uint8_t*(const PngInfo&)>;

// Largest width or height accepted.
inline constexpr uint32_t kMaxPngSide = 16384;

// Decodes `count` bytes. True when every row was decoded. On failure the
// pixels decoded so far stay: width and height are set (and the pixels
// allocated) as soon as a valid header was read, so a damaged file can
// still show what it holds.
bool decodePng(const uint8_t* bytes, size_t count, PngImage& image, const PngOptions& options = {});

// The same into memory that `output` gives, as a bitmap's own pixels; every
// byte of it is written, with zeros for the pixels the data do not reach.
// `output` is not called when the header is missing or not valid.
bool decodePngTo(const uint8_t* bytes, size_t count, const PngOutput& output,
                 const PngOptions& options = {});

}  // namespace tess::png
