// A rectangle of pixels that GDI draws on: a bitmap's memory, a DIB
// section's memory or the screen's framebuffer. Rows are reached through a
// first-row pointer and a signed stride, so top-down and bottom-up memory
// look the same to every drawing loop. Pixels are 32 bits (0x00RRGGBB);
// DIB sections may also keep the narrower layouts of the device (24-bit
// blue, green, red; 16-bit 5-5-5 or 5-6-5; 8, 4 and 1 bits indexing a colour
// table), which loops reach through `load`/`store` as 32-bit rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace tess::platform::gdi {

class Surface {
  public:
    // Owns zeroed memory of `width` × `height` at `bits_per_pixel` (32, 24,
    // 16, 8, 4 or 1) with rows padded to four bytes; `bottom_up` puts the
    // picture's bottom row first in memory. Indexed layouts take `palette`
    // (0x00RRGGBB entries); 16 bits are 5-6-5 when `rgb565`, else 5-5-5. Null
    // when the size is not positive or too large.
    static std::shared_ptr<Surface> create(int width, int height, int bits_per_pixel,
                                           bool bottom_up, std::vector<uint32_t> palette = {},
                                           bool rgb565 = false);
    // Draws on memory someone else owns; `keep_alive` holds it.
    static std::shared_ptr<Surface> wrap(uint32_t* top_row, int width, int height,
                                         ptrdiff_t stride_bytes, std::shared_ptr<void> keep_alive);

    int width() const { return width_; }
    int height() const { return height_; }
    int bits_per_pixel() const { return bits_per_pixel_; }
    bool is32() const { return bits_per_pixel_ == 32; }
    const std::vector<uint32_t>& palette() const { return palette_; }
    bool rgb565() const { return rgb565_; }
    bool bottom_up() const { return stride_ < 0; }
    // Bytes from one memory row to the next (always positive).
    size_t memory_stride() const { return static_cast<size_t>(stride_ < 0 ? -stride_ : stride_); }
    // The lowest address: the first memory row.
    void* memory() const;

    // Bytes from row y to row y + 1 (negative for bottom-up memory).
    ptrdiff_t row_stride() const { return stride_; }
    uint8_t* row_bytes(int y) const { return row0_ + static_cast<ptrdiff_t>(y) * stride_; }
    uint32_t* row32(int y) const { return reinterpret_cast<uint32_t*>(row_bytes(y)); }

    // n pixels of row y from column x as 0x00RRGGBB, and back.
    void load(int x, int y, int n, uint32_t* out) const;
    void store(int x, int y, int n, const uint32_t* in) const;
    uint32_t get(int x, int y) const;
    void set(int x, int y, uint32_t pixel) const { store(x, y, 1, &pixel); }

  private:
    Surface() = default;

    int width_ = 0;
    int height_ = 0;
    int bits_per_pixel_ = 32;
    std::vector<uint32_t> palette_;
    bool rgb565_ = false;
    uint8_t* row0_ = nullptr;
    ptrdiff_t stride_ = 0;
    struct Free {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, Free> owned_;
    std::shared_ptr<void> keep_alive_;
};

}  // namespace tess::platform::gdi
