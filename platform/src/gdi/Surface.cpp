#include "Surface.h"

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

void Surface::Free::operator()(uint8_t* p) const {
    std::free(p);
}

std::shared_ptr<Surface> Surface::create(int width, int height, int bits_per_pixel,
                                         bool bottom_up) {
    if (width <= 0 || height <= 0 || (bits_per_pixel != 32 && bits_per_pixel != 24) ||
        int64_t{width} * height > kMaxPixels) {
        return nullptr;
    }
    auto surface = std::shared_ptr<Surface>(new Surface);
    size_t stride = (static_cast<size_t>(width) * (bits_per_pixel / 8) + 3) & ~size_t{3};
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
        surface->row0_ = surface->owned_.get() + stride * (height - 1);
        surface->stride_ = -static_cast<ptrdiff_t>(stride);
    } else {
        surface->row0_ = surface->owned_.get();
        surface->stride_ = static_cast<ptrdiff_t>(stride);
    }
    return surface;
}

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
    return stride_ < 0 ? row_bytes(height_ - 1) : row0_;
}

void Surface::load(int x, int y, int n, uint32_t* out) const {
    const uint8_t* p = row_bytes(y);
    if (is32()) {
        std::memcpy(out, p + static_cast<size_t>(x) * 4, static_cast<size_t>(n) * 4);
        return;
    }
    p += static_cast<size_t>(x) * 3;
    for (int i = 0; i < n; ++i, p += 3) {
        out[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
    }
}

void Surface::store(int x, int y, int n, const uint32_t* in) const {
    uint8_t* p = row_bytes(y);
    if (is32()) {
        std::memcpy(p + static_cast<size_t>(x) * 4, in, static_cast<size_t>(n) * 4);
        return;
    }
    p += static_cast<size_t>(x) * 3;
    for (int i = 0; i < n; ++i, p += 3) {
        p[0] = static_cast<uint8_t>(in[i]);
        p[1] = static_cast<uint8_t>(in[i] >> 8);
        p[2] = static_cast<uint8_t>(in[i] >> 16);
    }
}

uint32_t Surface::get(int x, int y) const {
    uint32_t pixel;
    load(x, y, 1, &pixel);
    return pixel;
}

}  // namespace tess::platform::gdi
