#include "common/images/Surface32.h"

namespace tess {

Surface32::Surface32(HDC reference, int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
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
            SelectObject(dc_, previous_);
        }
        DeleteDC(dc_);
    }
    if (bitmap_) {
        DeleteObject(bitmap_);
    }
}

}  // namespace tess
