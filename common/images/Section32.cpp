/*
 * Describes a 32-bit uncompressed image to CreateDIBSection and hands back both the bitmap and its
 * pixel pointer, or neither.
 */
#include "common/images/Section32.h"

namespace tess {

HBITMAP create_section32(HDC reference, int width, int height, void** bits) {
    *bits = nullptr;
    // Sizes below one are refused first, since a negative height would become a bottom-up image
    // once negated.
    if (width < 1 || height < 1) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (bitmap && !*bits) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (!bitmap) {
        *bits = nullptr;
    }
    return bitmap;
}

}  // namespace tess
