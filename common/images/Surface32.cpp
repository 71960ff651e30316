/*
 * Makes a section and a memory context and selects one into the other; the pixel pointer is set
 * last, so ok() is true only after every step worked.
 */
#include "common/images/Surface32.h"

#include "common/images/Section32.h"

namespace tess {

Surface32::Surface32(HDC reference, int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    void* bits = nullptr;
    bitmap_ = create_section32(reference, width, height, &bits);
    dc_ = CreateCompatibleDC(reference);
    if (!bitmap_ || !bits || !dc_) {
        return;
    }
    previous_ = SelectObject(dc_, bitmap_);
    if (!previous_) {
        return;
    }
    pixels_ = static_cast<uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

Surface32::~Surface32() {
    if (dc_) {
        if (previous_) {
            // A bitmap cannot be deleted while selected into a context, so the old one goes back
            // first.
            SelectObject(dc_, previous_);
        }
        DeleteDC(dc_);
    }
    if (bitmap_) {
        DeleteObject(bitmap_);
    }
}

}  // namespace tess
