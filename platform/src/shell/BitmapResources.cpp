// Bitmap resources of a module, from the table the library registered
// about itself while it was loaded (ModuleResources).
#include <windows.h>

#include <cstring>

#include "ModuleResources.h"
#include "kernel/HostErrors.h"
#include "kernel/Modules.h"

using namespace tess::platform;
using tess::device::BitmapResource;
using tess::device::ModuleResources;

namespace {
// The platform's error for a resource the module does not have.
constexpr DWORD kResourceNotFound = 1814;
}  // namespace

extern "C" HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
    const auto name = reinterpret_cast<ULONG_PTR>(lpBitmapName);
    // Only numbered resources: a name above 0xFFFF would be a string.
    if (hInstance == nullptr || name == 0 || (name >> 16) != 0) {
        return fail_with(kResourceNotFound, HBITMAP{});
    }
    const BitmapResource* r =
        ModuleResources::find_bitmap(host_library_of(hInstance), static_cast<int>(name));
    if (r == nullptr || r->pixels == nullptr || r->width <= 0 || r->height <= 0) {
        return fail_with(kResourceNotFound, HBITMAP{});
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = r->width;
    info.bmiHeader.biHeight = -r->height;  // top-down, as the table is
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        return fail_with(ERROR_NOT_ENOUGH_MEMORY, HBITMAP{});
    }
    std::memcpy(bits, r->pixels, static_cast<size_t>(r->width) * r->height * sizeof(uint32_t));
    return bitmap;
}
