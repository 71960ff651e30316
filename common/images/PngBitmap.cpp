#include "common/images/PngBitmap.h"

#include "common/png/PngDecoder.h"

namespace tess {

HBITMAP png_bitmap(std::span<const uint8_t> file) {
    png::PngOptions options;
    options.order = png::PixelOrder::kBgra;
    options.max_output_bytes = size_t{64} << 20;
    // The pixels are decoded straight into the bitmap's own memory.
    HBITMAP bitmap = nullptr;
    png::decodePngTo(
        file.data(), file.size(),
        [&bitmap](const png::PngInfo& decoded) -> uint8_t* {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = static_cast<LONG>(decoded.width);
            info.bmiHeader.biHeight = -static_cast<LONG>(decoded.height);  // top-down
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            void* pixels = nullptr;
            bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
            if (bitmap && !pixels) {
                DeleteObject(bitmap);
                bitmap = nullptr;
            }
            return bitmap ? static_cast<uint8_t*>(pixels) : nullptr;
        },
        options);
    return bitmap;
}

}  // namespace tess
