/*
 * Fills in the platform's request structure and runs the decompressor, which pulls its data from
 * the caller's reader through a callback. The reader's address travels in lParam, and the bitmap
 * handle is written straight into the result.
 */
#include "common/images/DecompressBitmap.h"

#include <array>

#include "common/images/ScreenDC.h"

namespace tess {

namespace {

DWORD CALLBACK read_callback(LPSTR buffer, DWORD buffer_max, LPARAM param) {
    const auto* read = reinterpret_cast<const ReadSource*>(param);
    return (*read)(buffer, buffer_max);
}

BOOL CALLBACK ignore_progress(IImageRender*, BOOL, LPARAM) {
    return TRUE;
}

}  // namespace

DecompressResult decompress_bitmap(const ReadSource& read, int depth) {
    ScreenDC screen;
    std::array<BYTE, 4096> buffer{};
    DecompressResult result;
    DECOMPRESSIMAGEINFO info{};
    info.dwSize = sizeof(info);
    info.pbBuffer = buffer.data();
    info.dwBufferMax = static_cast<DWORD>(buffer.size());
    info.dwBufferCurrent = 0;
    info.phBM = &result.bitmap;
    info.ppImageRender = nullptr;
    // On a 32-bit screen, depth 0 becomes 32, while 24 stays 24.
    info.iBitDepth = depth != 0 ? depth : GetDeviceCaps(screen.get(), BITSPIXEL);
    info.lParam = reinterpret_cast<LPARAM>(&read);
    info.hdc = screen.get();
    info.iScale = 100;
    info.iMaxWidth = 10000;
    info.iMaxHeight = 10000;
    info.pfnGetData = read_callback;
    info.pfnImageProgress = ignore_progress;
    info.crTransparentOverride = static_cast<COLORREF>(-1);
    result.status = DecompressImageIndirect(&info);
    // Dropping the bitmap of a failed run lets callers test the handle alone, as the search does
    // for files in the folder.
    if (result.status < 0 && result.bitmap) {
        DeleteObject(result.bitmap);
        result.bitmap = nullptr;
    }
    return result;
}

}  // namespace tess
