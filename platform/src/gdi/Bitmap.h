// A bitmap object: compatible bitmaps, CreateBitmap bitmaps and DIB
// sections. Every kind draws on a Surface; DIB sections expose its memory.
// A bitmap can be selected into one memory device context at a time.
#pragma once

#include <memory>

#include "../HandleTable.h"
#include "Surface.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

class DeviceContext;

class Bitmap : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::Bitmap;
    explicit Bitmap(std::shared_ptr<Surface> s) : HandleObject(kKind), surface(std::move(s)) {}

    std::shared_ptr<Surface> surface;
    // What GetObject reports: 1 for a monochrome bitmap (kept as 32-bit black
    // and white), else the surface's depth.
    int reported_bits_per_pixel = 32;
    bool dib_section = false;
    BITMAPINFOHEADER dib_header{};
    DWORD dib_masks[3] = {0, 0, 0};
    bool stock = false;
    const DeviceContext* selected_into = nullptr;
};

}  // namespace tess::platform::gdi
