// The device's one screen: a 32-bit framebuffer (memory order blue, green,
// red, spare; a pixel reads 0x00RRGGBB) of the size the device's settings
// give, in the memory that every process of the device shares, so what any
// of them paints is on it. Window device contexts draw straight onto it;
// the emulator shows it and tests photograph it. Screenshots are PNG files, and any bitmap can be
// written the same way, so a person can look at what a test drew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "win/types.h"

namespace tess::device {

class Screen {
  public:
    // The framebuffer of the booted device. Made by the device's first
    // process at the size of Device::settings(), cleared to black; another
    // device, or the device booted again with another size, gets a new one
    // (device contexts of the old one keep drawing into it harmlessly until
    // they are released). Without a device, or when the shared memory
    // cannot be had, a screen of this process alone.
    static std::shared_ptr<Screen> current();

    // A screen of this process alone.
    Screen(int width, int height);
    // The screen in a device's shared memory; `keep` holds that memory.
    Screen(int width, int height, uint32_t* pixels, std::shared_ptr<void> keep);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows top to bottom, `width()` pixels each, no padding.
    uint32_t* pixels() { return pixels_; }
    const uint32_t* pixels() const { return pixels_; }
    // 0x00RRGGBB, or 0 outside the screen.
    uint32_t pixel(int x, int y) const;
    void clear(uint32_t pixel = 0);

    // Writes the screen as an 8-bit RGB PNG file.
    bool screenshot(const std::filesystem::path& file) const;

    // Writes `height` rows of `width` pixels, each row `stride_bytes` after
    // the one above it (negative for bottom-up memory), as an RGB PNG file.
    static bool write_png(const std::filesystem::path& file, const uint32_t* top_row, int width,
                          int height, ptrdiff_t stride_bytes);
    // Writes a GDI bitmap (compatible bitmap or DIB section) as a PNG file.
    // False for a stale handle or a bitmap that is not 32 or 24 bits.
    static bool save_bitmap(HBITMAP bitmap, const std::filesystem::path& file);

  private:
    int width_;
    int height_;
    std::shared_ptr<void> keep_;
    uint32_t* pixels_;
};

}  // namespace tess::device
