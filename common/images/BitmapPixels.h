// The pixel memory of a DIB section, read and written without a block
// transfer: rows of 24 or 32 bits, top-down or bottom-up, as the section's
// own header lays them out. Other bitmaps (compatible bitmaps, palettes,
// bit fields) have no such view, and their users take the transfers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace tess {

class BitmapPixels {
  public:
    // The view of `bitmap`, when it is a 24- or 32-bit DIB section.
    static std::optional<BitmapPixels> of(HBITMAP bitmap);

    int width() const { return width_; }
    int height() const { return height_; }
    int bits_per_pixel() const { return bits_; }

    // Row y (0 at the top) as 32-bit pixels into `out`, width() of them, as
    // a block transfer would load them (the spare byte of a 32-bit section
    // as it is, 0 for a 24-bit one).
    void read_row(int y, uint32_t* out) const;
    // The 32-bit pixels of row y; only for a 32-bit section.
    uint32_t* row32(int y) const { return reinterpret_cast<uint32_t*>(row_bytes(y)); }
    // Pixels from a row to the one below it; only for a 32-bit section.
    ptrdiff_t stride32() const { return stride_ / 4; }

  private:
    uint8_t* row_bytes(int y) const { return first_row_ + static_cast<ptrdiff_t>(y) * stride_; }

    uint8_t* first_row_ = nullptr;  // the top row
    ptrdiff_t stride_ = 0;          // bytes from a row to the one below it
    int width_ = 0;
    int height_ = 0;
    int bits_ = 0;
};

// The 32-bit pixels of `dc`'s area (x, y, width, height), when `dc` draws
// into a 32-bit DIB section and nothing of the area is clipped away, so that
// writing them is what a block transfer into the area would do.
std::optional<BitmapPixels> unclipped_pixels(HDC dc, int x, int y, int width, int height);

}  // namespace tess
