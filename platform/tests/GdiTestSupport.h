// Small helpers for drawing tests: 32-bit DIB sections whose pixels a test
// reads and writes directly, selected into their own memory context.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tess::test {

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    bool bottom_up = false;

    Canvas(int w, int h, bool bottom_up_rows = false, uint32_t fill = 0)
        : width(w), height(h), bottom_up(bottom_up_rows) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = bottom_up ? h : -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        dc = CreateCompatibleDC(nullptr);
        previous = SelectObject(dc, bitmap);
        for (int i = 0; i < w * h; ++i)
            bits[i] = fill;
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The pixel of the picture at (x, y), whatever the memory order.
    uint32_t& at(int x, int y) { return bits[(bottom_up ? height - 1 - y : y) * width + x]; }
};

}  // namespace tess::test
