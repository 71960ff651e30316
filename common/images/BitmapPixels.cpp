/*
 * Finds the top row of a DIB section and a signed step to the row below, so that callers can count
 * rows from the top whichever way the section is stored. The view does not own the bitmap and must
 * not outlive it.
 */
#include "common/images/BitmapPixels.h"

#include <cstring>

namespace tess {

std::optional<BitmapPixels> BitmapPixels::of(HBITMAP bitmap) {
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a section; for other bitmaps it returns a
    // smaller size.
    if (bitmap == nullptr ||
        GetObject(bitmap, sizeof ds, &ds) != static_cast<int>(sizeof(DIBSECTION)) ||
        ds.dsBm.bmBits == nullptr || ds.dsBmih.biCompression != BI_RGB ||
        (ds.dsBmih.biBitCount != 24 && ds.dsBmih.biBitCount != 32) || ds.dsBm.bmWidth < 1 ||
        ds.dsBm.bmHeight < 1) {
        return std::nullopt;
    }
    BitmapPixels p;
    p.width_ = ds.dsBm.bmWidth;
    p.height_ = ds.dsBm.bmHeight;
    p.bits_ = ds.dsBmih.biBitCount;
    const ptrdiff_t stride = ds.dsBm.bmWidthBytes;
    auto* memory = static_cast<uint8_t*>(ds.dsBm.bmBits);
    // A positive height in the header is a bottom-up section.
    if (ds.dsBmih.biHeight > 0) {
        // With 10 rows of 32 bytes, the top row starts at byte 288 and each following row lies 32
        // bytes lower.
        p.first_row_ = memory + stride * (p.height_ - 1);
        p.stride_ = -stride;
    } else {
        p.first_row_ = memory;
        p.stride_ = stride;
    }
    return p;
}

void BitmapPixels::read_row(int y, uint32_t* out) const {
    const uint8_t* p = row_bytes(y);
    if (bits_ == 32) {
        std::memcpy(out, p, static_cast<size_t>(width_) * 4);  // the spare byte as it is
        return;
    }
    for (int x = 0; x < width_; ++x, p += 3) {
        // Bytes 01 02 03 become 0x00030201, leaving the top byte 0.
        out[x] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
    }
}

std::optional<BitmapPixels> unclipped_pixels(HDC dc, int x, int y, int width, int height) {
    auto pixels = BitmapPixels::of(static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)));
    RECT box{};
    // A complex region is refused because its box alone does not tell which pixels inside may be
    // drawn.
    if (!pixels || pixels->bits_per_pixel() != 32 || GetClipBox(dc, &box) != SIMPLEREGION ||
        x < box.left || y < box.top || x + width > box.right || y + height > box.bottom || x < 0 ||
        y < 0 || x + width > pixels->width() || y + height > pixels->height()) {
        return std::nullopt;
    }
    return pixels;
}

}  // namespace tess
