#include "common/images/PngBitmap.h"

#include <cstring>

#include "common/png/PngDecoder.h"

namespace tess {

HBITMAP png_bitmap(std::span<const uint8_t> file) {
    png::PngImage decoded;
    png::PngOptions options;
    options.order = png::PixelOrder::kBgra;
    options.max_output_bytes = size_t{64} << 20;
    png::decodePng(file.data(), file.size(), decoded, options);
    if (decoded.width == 0 || decoded.height == 0 ||
        decoded.pixels.size() != size_t{decoded.width} * decoded.height * 4) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(decoded.width);
    info.bmiHeader.biHeight = -static_cast<LONG>(decoded.height);  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap || !pixels) {
        if (bitmap) {
            DeleteObject(bitmap);
        }
        return nullptr;
    }
    std::memcpy(pixels, decoded.pixels.data(), decoded.pixels.size());
    return bitmap;
}

}  // namespace tess
