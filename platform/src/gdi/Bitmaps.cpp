// Bitmap creation. Compatible bitmaps are 32-bit whatever the context, the
// depth of every surface here; CreateBitmap takes 1-, 24- and 32-bit
// pictures (a monochrome one is kept as black and white 32-bit pixels and
// reports 1 bit); DIB sections keep the memory layout the caller asked for,
// top-down or bottom-up, 32 or 24 bits, and hand out its pointer.
#include <cstring>

#include "Bitmap.h"
#include "DeviceContext.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

namespace {

HBITMAP add(std::shared_ptr<Bitmap> bm) {
    return static_cast<HBITMAP>(HandleTable::instance().add(std::move(bm)));
}

}  // namespace

extern "C" {

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    if (!find_dc(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto surface = Surface::create(width, height, 32, false);
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return add(std::make_shared<Bitmap>(std::move(surface)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 24 && bits_per_pixel != 32)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto surface = Surface::create(width, height, 32, false);
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (bits != nullptr) {
        // Device-dependent rows are padded to 16 bits.
        size_t stride = ((static_cast<size_t>(width) * bits_per_pixel + 15) / 16) * 2;
        const auto* src = static_cast<const uint8_t*>(bits);
        for (int y = 0; y < height; ++y, src += stride) {
            uint32_t* row = surface->row32(y);
            for (int x = 0; x < width; ++x) {
                if (bits_per_pixel == 1) {
                    row[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 0x00ffffffu : 0u;
                } else if (bits_per_pixel == 24) {
                    const uint8_t* p = src + x * 3;
                    row[x] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
                } else {
                    std::memcpy(&row[x], src + x * 4, 4);
                }
            }
        }
    }
    auto bm = std::make_shared<Bitmap>(std::move(surface));
    bm->reported_bits_per_pixel = static_cast<int>(bits_per_pixel);
    return add(std::move(bm));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
    (void)offset;
    if (bits != nullptr) {
        *bits = nullptr;
    }
    if (hdc != nullptr && !find_dc(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    bool supported_layout =
        h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && h.biBitCount == 32);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 ||
        (h.biBitCount != 32 && h.biBitCount != 24) || !supported_layout || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biHeight == INT32_MIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool bottom_up = h.biHeight > 0;
    int height = bottom_up ? h.biHeight : -h.biHeight;
    auto surface = Surface::create(h.biWidth, height, h.biBitCount, bottom_up);
    if (!surface) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bm = std::make_shared<Bitmap>(surface);
    bm->dib_section = true;
    bm->reported_bits_per_pixel = h.biBitCount;
    bm->dib_header = h;
    bm->dib_header.biSize = sizeof(BITMAPINFOHEADER);
    bm->dib_header.biSizeImage = static_cast<DWORD>(surface->memory_stride() * height);
    if (bits != nullptr) {
        *bits = surface->memory();
    }
    return add(std::move(bm));
}

}  // extern "C"
