// Bitmap creation. Compatible bitmaps are 32-bit whatever the context, the
// depth of every surface here; CreateBitmap takes 1-, 24- and 32-bit
// pictures (a monochrome one is kept as black and white 32-bit pixels and
// reports 1 bit); DIB sections keep the memory layout the caller asked for,
// top-down or bottom-up, at any depth of the device (32, 24, 16 and the
// indexed 8, 4 and 1 bits with their colour table), and hand out its pointer.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Bitmap.h"
#include "DeviceContext.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

namespace {

// A null from a full handle table passes straight through as the failed result.
HBITMAP add(std::shared_ptr<Bitmap> bm) {
    return static_cast<HBITMAP>(HandleTable::instance().add(std::move(bm)));
}

}  // namespace

extern "C" {

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    // The context is only checked for being valid; its depth plays no part.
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
        // Rows advance by the padded stride: 5 pixels at 24 bits are 120 bits, rounded up to 8
        // words or 16 bytes, and 10 pixels at 1 bit take 2 bytes.
        for (int y = 0; y < height; ++y, src += stride) {
            uint32_t* row = surface->row32(y);
            for (int x = 0; x < width; ++x) {
                if (bits_per_pixel == 1) {
                    // The leftmost pixel is the highest bit of its byte, so x = 10 reads bit 5 of
                    // byte 1. A set bit becomes white.
                    row[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 0x00ffffffu : 0u;
                } else if (bits_per_pixel == 24) {
                    const uint8_t* p = src + x * 3;
                    // The bytes come as blue, green, red and end up as 0x00RRGGBB.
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
    // Cleared before any check, so the caller finds null here after every failure.
    if (bits != nullptr) {
        *bits = nullptr;
    }
    // A null context is accepted, but one that is given must be live.
    if (hdc != nullptr && !find_dc(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int depth = h.biBitCount;
    bool known_depth =
        depth == 32 || depth == 24 || depth == 16 || depth == 8 || depth == 4 || depth == 1;
    // INT32_MIN is refused because the negation that yields the row count below would overflow.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || !known_depth || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biHeight == INT32_MIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The colour masks (BI_BITFIELDS) or the colour table follow the header.
    const auto* after_header = reinterpret_cast<const uint8_t*>(&h) + h.biSize;
    // Stays all zero for BI_RGB and is stored that way in dib_masks.
    DWORD masks[3] = {0, 0, 0};
    bool rgb565 = false;
    if (h.biCompression == BI_BITFIELDS && (depth == 16 || depth == 32)) {
        std::memcpy(masks, after_header, sizeof(masks));
        bool m565 = masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
        bool m555 = masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F;
        bool m888 = masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
        // 16-bit pictures may use 5-6-5 or 5-5-5 masks, 32-bit ones only 8-8-8. A 16-bit BI_RGB
        // picture leaves rgb565 false, just as 5-5-5 masks do.
        if (!(depth == 16 ? (m565 || m555) : m888)) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return nullptr;
        }
        rgb565 = m565;
    } else if (h.biCompression != BI_RGB) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    std::vector<uint32_t> palette;
    if (depth <= 8) {
        size_t entries = size_t{1} << depth;
        // A count of 0 means the full table, and a larger one is held to the depth's limit: at 8
        // bits, 0 or 300 gives 256 entries and 16 gives 16.
        if (h.biClrUsed != 0 && h.biClrUsed < entries) {
            entries = h.biClrUsed;
        }
        palette.resize(entries);
        for (size_t i = 0; i < entries; ++i) {
            RGBQUAD q;
            std::memcpy(&q, after_header + i * sizeof(RGBQUAD), sizeof(q));
            // Packed as 0x00RRGGBB, the layout CreateBitmap also writes.
            palette[i] = uint32_t{q.rgbRed} << 16 | uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
        }
    }
    // The sign of the height carries the row order: 240 is bottom-up, -240 is top-down with 240
    // rows.
    bool bottom_up = h.biHeight > 0;
    int height = bottom_up ? h.biHeight : -h.biHeight;
    auto surface = Surface::create(h.biWidth, height, depth, bottom_up, std::move(palette), rgb565);
    if (!surface) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The surface is copied, not moved, because its stride and memory are still needed below.
    auto bm = std::make_shared<Bitmap>(surface);
    bm->dib_section = true;
    bm->reported_bits_per_pixel = h.biBitCount;
    bm->dib_header = h;
    // A caller's longer header is cut to the basic fields by the copy, so the stored size has to
    // say so.
    bm->dib_header.biSize = sizeof(BITMAPINFOHEADER);
    // Computed from the surface's real stride, whatever size the caller wrote in the header.
    bm->dib_header.biSizeImage = static_cast<DWORD>(surface->memory_stride() * height);
    std::memcpy(bm->dib_masks, masks, sizeof(masks));
    // The pointer leads into memory the surface owns, so it is good only as long as the surface
    // lives; a caller that passes null simply does not receive it.
    if (bits != nullptr) {
        *bits = surface->memory();
    }
    return add(std::move(bm));
}

}  // extern "C"
