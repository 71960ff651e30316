/*
 * Draws pieces of an image through GDI, either by block transfers or by filling with one sampled
 * colour. The tiling goes through the masked copy, so both obey the mask alike; the two pixel
 * fills test a single mask pixel, then share one brush fill. The raster operation given to the
 * context counts only for transfers without a mask.
 */
#include "common/images/PictureDrawContext.h"

#include <algorithm>

namespace tess {

namespace {
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;
}  // namespace

void PictureDrawContext::maskedCopy(const Area& to, POINT from) const {
    if (mask_) {
        // The order matters: OR with a white mask pixel turns the destination white, so the AND
        // then leaves exactly the colour. Under a black mask pixel the destination survives only
        // where the colour bitmap is white.
        BitBlt(destination_, to.x, to.y, to.width, to.height, mask_, from.x, from.y, SRCPAINT);
        BitBlt(destination_, to.x, to.y, to.width, to.height, colour_, from.x, from.y, SRCAND);
    } else {
        BitBlt(destination_, to.x, to.y, to.width, to.height, colour_, from.x, from.y, rop_);
    }
}

void PictureDrawContext::maskedStretch(const Area& to, const Area& from) const {
    if (to.width < 1 || to.height < 1 || from.width < 1 || from.height < 1) {
        return;
    }
    if (mask_) {
        StretchBlt(destination_, to.x, to.y, to.width, to.height, mask_, from.x, from.y, from.width,
                   from.height, SRCPAINT);
        StretchBlt(destination_, to.x, to.y, to.width, to.height, colour_, from.x, from.y,
                   from.width, from.height, SRCAND);
    } else {
        StretchBlt(destination_, to.x, to.y, to.width, to.height, colour_, from.x, from.y,
                   from.width, from.height, rop_);
    }
}

void PictureDrawContext::tile(const Area& to, const Area& from) const {
    // An empty source must stop here, since a step of 0 would never end the loops.
    if (to.width < 1 || to.height < 1 || from.width < 1 || from.height < 1) {
        return;
    }
    for (int y = 0; y < to.height; y += from.height) {
        int h = std::min(from.height, to.height - y);
        for (int x = 0; x < to.width; x += from.width) {
            // A 10 wide source over 25 gives widths 10, 10 and 5.
            int w = std::min(from.width, to.width - x);
            maskedCopy({to.x + x, to.y + y, w, h}, {from.x, from.y});
        }
    }
}

void PictureDrawContext::pixelLine(int x, int y, int length, POINT from) const {
    if (mask_ && GetPixel(mask_, from.x, from.y) != kWhite) {
        return;
    }
    fill(RECT{x, y, x + 1, y + length}, from);
}

void PictureDrawContext::pixelFill(const Area& to, POINT from) const {
    // A mask value between black and white fills here but draws nothing in pixelLine.
    if (mask_ && GetPixel(mask_, from.x, from.y) == kBlack) {
        return;
    }
    fill(RECT{to.x, to.y, to.x + to.width, to.y + to.height}, from);
}

void PictureDrawContext::fill(const RECT& rect, POINT from) const {
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    COLORREF colour = GetPixel(colour_, from.x, from.y);
    if (colour == CLR_INVALID) {
        return;
    }
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(destination_, &rect, brush);
    DeleteObject(brush);
}

}  // namespace tess
