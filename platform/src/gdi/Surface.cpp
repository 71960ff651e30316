/*
 * Allocates or wraps pixel memory and converts rows between its stored layout and 32-bit pixels.
 * Both factories set a pointer to the picture's top row and a signed stride, and row_bytes derives
 * each address from these two, so load and store need not know which way up the memory lies. Both
 * then switch on the bit depth, and get is a load of one pixel. A surface frees the memory it
 * allocated itself, whereas wrapped memory is held through keep_alive_.
 */
#include "Surface.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace tess::platform::gdi {

namespace {
// Keeps width × height × 4 far below what a size_t or the handheld's memory
// could hold; a larger request is an error, not an allocation attempt.
constexpr int64_t kMaxPixels = int64_t{1} << 26;
// Pixel memory starts on a page, as the device's sections do; copies
// between two surfaces then meet the same alignment whatever the heap did.
constexpr size_t kPage = 4096;
}  // namespace

// The memory comes from aligned_alloc, which pairs with free; the default deleter would call
// delete.
void Surface::Free::operator()(uint8_t* p) const {
    std::free(p);
}

std::shared_ptr<Surface> Surface::create(int width, int height, int bits_per_pixel, bool bottom_up,
                                         std::vector<uint32_t> palette, bool rgb565) {
    bool known = bits_per_pixel == 32 || bits_per_pixel == 24 || bits_per_pixel == 16 ||
                 bits_per_pixel == 8 || bits_per_pixel == 4 || bits_per_pixel == 1;
    // The product is taken in 64 bits: 65536 × 65536 would wrap to 0 in 32 bits and pass the
    // limit.
    if (width <= 0 || height <= 0 || !known || int64_t{width} * height > kMaxPixels) {
        return nullptr;
    }
    auto surface = std::shared_ptr<Surface>(new Surface);
    // Rounds the row's bits up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 +
    // 31) / 32 = 8 words, so 32 bytes.
    size_t stride = ((static_cast<size_t>(width) * bits_per_pixel + 31) / 32) * 4;
    if (bits_per_pixel <= 8) {
        // Exactly one entry for each possible index, missing ones black, so load can look up
        // whatever index it finds in memory without a range check.
        palette.resize(size_t{1} << bits_per_pixel, 0);
        for (uint32_t& entry : palette)
            entry &= 0x00ffffffu;
        surface->palette_ = std::move(palette);
    }
    surface->rgb565_ = bits_per_pixel == 16 && rgb565;
    // aligned_alloc wants a size that is a multiple of the alignment, so 320 bytes become 4096.
    size_t bytes = (stride * height + kPage - 1) & ~(kPage - 1);
    surface->owned_.reset(static_cast<uint8_t*>(std::aligned_alloc(kPage, bytes)));
    if (!surface->owned_) {
        return nullptr;
    }
    std::memset(surface->owned_.get(), 0, bytes);
    surface->width_ = width;
    surface->height_ = height;
    surface->bits_per_pixel_ = bits_per_pixel;
    if (bottom_up) {
        // The top row is the last one in memory and the stride runs backwards. With 3 rows of 8
        // bytes, row 0 is at offset 16 and row 2 at offset 0.
        surface->row0_ = surface->owned_.get() + stride * (height - 1);
        surface->stride_ = -static_cast<ptrdiff_t>(stride);
    } else {
        surface->row0_ = surface->owned_.get();
        surface->stride_ = static_cast<ptrdiff_t>(stride);
    }
    return surface;
}

// Wrapped memory is always 32-bit, the default of bits_per_pixel_. owned_ stays empty, so
// destroying the surface only drops its share in keep_alive.
std::shared_ptr<Surface> Surface::wrap(uint32_t* top_row, int width, int height,
                                       ptrdiff_t stride_bytes, std::shared_ptr<void> keep_alive) {
    if (top_row == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto surface = std::shared_ptr<Surface>(new Surface);
    surface->width_ = width;
    surface->height_ = height;
    surface->row0_ = reinterpret_cast<uint8_t*>(top_row);
    surface->stride_ = stride_bytes;
    surface->keep_alive_ = std::move(keep_alive);
    return surface;
}

void* Surface::memory() const {
    // With a negative stride the bottom row has the lowest address.
    return stride_ < 0 ? row_bytes(height_ - 1) : row0_;
}

namespace {

// A five- or six-bit channel widened to eight bits, the top bits repeated.
inline uint32_t widen5(uint32_t c) {
    // Repeating the top bits maps the full range onto 0 to 255: 31 gives 248 | 7 = 255, where a
    // plain shift would stop at 248.
    return (c << 3) | (c >> 2);
}
inline uint32_t widen6(uint32_t c) {
    return (c << 2) | (c >> 4);
}

// The colour table entry nearest to `pixel` (drawing into indexed memory).
uint32_t nearest_index(const std::vector<uint32_t>& palette, uint32_t pixel) {
    // Smallest squared distance over red, green and blue. The strict comparison keeps the lower
    // index on a tie. Between black and white, grey 128 scores 49152 and 48387, so white is
    // chosen.
    uint32_t best = 0;
    int best_distance = INT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        int dr =
            static_cast<int>((palette[i] >> 16) & 0xff) - static_cast<int>((pixel >> 16) & 0xff);
        int dg = static_cast<int>((palette[i] >> 8) & 0xff) - static_cast<int>((pixel >> 8) & 0xff);
        int db = static_cast<int>(palette[i] & 0xff) - static_cast<int>(pixel & 0xff);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<uint32_t>(i);
        }
    }
    return best;
}

}  // namespace

// The span x to x + n - 1 and the row y must lie inside the surface; callers clip first.
void Surface::load(int x, int y, int n, uint32_t* out) const {
    const uint8_t* p = row_bytes(y);
    switch (bits_per_pixel_) {
        case 32:
            // A straight copy, so the spare byte comes along; the narrower layouts return it as
            // zero.
            std::memcpy(out, p + static_cast<size_t>(x) * 4, static_cast<size_t>(n) * 4);
            return;
        case 24:
            p += static_cast<size_t>(x) * 3;
            for (int i = 0; i < n; ++i, p += 3) {
                out[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
            }
            return;
        case 16:
            p += static_cast<size_t>(x) * 2;
            for (int i = 0; i < n; ++i, p += 2) {
                uint32_t v = uint32_t{p[0]} | uint32_t{p[1]} << 8;
                if (rgb565_) {
                    out[i] = widen5(v >> 11) << 16 | widen6((v >> 5) & 63) << 8 | widen5(v & 31);
                } else {
                    out[i] =
                        widen5((v >> 10) & 31) << 16 | widen5((v >> 5) & 31) << 8 | widen5(v & 31);
                }
            }
            return;
        default: {
            // Indexed: the leftmost pixel sits in the highest bits of a byte.
            int bits = bits_per_pixel_;
            uint32_t mask = (1u << bits) - 1;
            for (int i = 0; i < n; ++i) {
                // At 1 bit per pixel, pixel 10 is bit 10: byte 1, shifted right by 8 - 1 - 2 = 5.
                size_t bit = static_cast<size_t>(x + i) * bits;
                uint32_t index = (p[bit / 8] >> (8 - bits - bit % 8)) & mask;
                out[i] = palette_[index];
            }
            return;
        }
    }
}

void Surface::store(int x, int y, int n, const uint32_t* in) const {
    uint8_t* p = row_bytes(y);
    switch (bits_per_pixel_) {
        case 32:
            std::memcpy(p + static_cast<size_t>(x) * 4, in, static_cast<size_t>(n) * 4);
            return;
        case 24:
            p += static_cast<size_t>(x) * 3;
            for (int i = 0; i < n; ++i, p += 3) {
                p[0] = static_cast<uint8_t>(in[i]);
                p[1] = static_cast<uint8_t>(in[i] >> 8);
                p[2] = static_cast<uint8_t>(in[i] >> 16);
            }
            return;
        case 16:
            p += static_cast<size_t>(x) * 2;
            for (int i = 0; i < n; ++i, p += 2) {
                uint32_t r = (in[i] >> 16) & 0xff, g = (in[i] >> 8) & 0xff, b = in[i] & 0xff;
                // The low bits are dropped, so a colour may change on the way back: green 128 is
                // stored as 32 in 5-6-5 and loads as 130.
                uint32_t v = rgb565_ ? (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)
                                     : (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
                p[0] = static_cast<uint8_t>(v);
                p[1] = static_cast<uint8_t>(v >> 8);
            }
            return;
        default: {
            int bits = bits_per_pixel_;
            uint32_t mask = (1u << bits) - 1;
            for (int i = 0; i < n; ++i) {
                size_t bit = static_cast<size_t>(x + i) * bits;
                int shift = 8 - bits - static_cast<int>(bit % 8);
                uint32_t index = nearest_index(palette_, in[i] & 0x00ffffffu);
                uint8_t& byte = p[bit / 8];
                // Neighbouring pixels can share this byte, so only the bits under the mask are
                // replaced.
                byte = static_cast<uint8_t>((byte & ~(mask << shift)) | (index << shift));
            }
            return;
        }
    }
}

uint32_t Surface::get(int x, int y) const {
    uint32_t pixel;
    load(x, y, 1, &pixel);
    return pixel;
}

}  // namespace tess::platform::gdi
