/*
 * Creates a bottom-up DIB section and fills it from an image whose rows run top-down, reversing
 * the row order and packing each pixel into 32 or 24 bits. On failure no bitmap is left behind; on
 * success the caller owns the one returned.
 */
#include "DibOutput.h"

#include <cstring>

namespace tess::platform {

bool dib_depth_supported(int bits) {
    // The platform's surfaces are 32 bits; 24-bit sections keep their
    // three-byte rows. Nothing narrower exists to be handed out.
    return bits == 24 || bits == 32;
}

HBITMAP create_dib(const DecodedImage& image, int bits, HDC reference) {
    if (!dib_depth_supported(bits) || image.width < 1 || image.height < 1) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = image.height;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits_pointer = nullptr;
    HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits_pointer, nullptr, 0);
    if (!bitmap || !bits_pointer) {
        // A section without a pixel pointer cannot be filled, so it is deleted here rather than
        // leaked.
        if (bitmap) {
            DeleteObject(bitmap);
        }
        return nullptr;
    }
    // This must match the row layout of the section: 3 pixels at 24 bits are 72 bits, which round
    // up to 12 bytes for 9 bytes of colour.
    size_t stride = ((static_cast<size_t>(image.width) * bits + 31) / 32) * 4;
    auto* base = static_cast<uint8_t*>(bits_pointer);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = base + stride * static_cast<size_t>(image.height - 1 - y);
        const uint32_t* src = image.pixels.data() + static_cast<size_t>(y) * image.width;
        switch (bits) {
            case 32:
                for (int x = 0; x < image.width; ++x) {
                    // Clears the top byte, which is to be 0 in a 32-bit section.
                    uint32_t p = src[x] & 0x00FFFFFF;
                    std::memcpy(row + 4 * x, &p, 4);
                }
                break;
            case 24:
                for (int x = 0; x < image.width; ++x) {
                    row[3 * x] = static_cast<uint8_t>(src[x]);
                    row[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
                    row[3 * x + 2] = static_cast<uint8_t>(src[x] >> 16);
                }
                break;
        }
    }
    return bitmap;
}

}  // namespace tess::platform
