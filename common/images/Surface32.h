// A 32-bit top-down DIB section selected into its own memory context, with
// its pixels at hand: the scratch surfaces of alpha drawing.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tess {

class Surface32 {
  public:
    Surface32(HDC reference, int width, int height);
    ~Surface32();
    Surface32(const Surface32&) = delete;
    Surface32& operator=(const Surface32&) = delete;

    bool ok() const { return pixels_ != nullptr; }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* row(int y) const { return pixels_ + static_cast<size_t>(y) * width_; }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tess
