// Runs the platform image decompressor on one source, the way the image
// loader asks for it: a 4096-byte read buffer, 100 %, a 10000-pixel box,
// no render object, no transparent colour override, the screen's context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace tess {

// Reads up to `count` bytes into `buffer`; returns the count read.
using ReadSource = std::function<uint32_t(void* buffer, uint32_t count)>;

struct DecompressResult {
    HRESULT status = E_FAIL;
    HBITMAP bitmap = nullptr;  // owned by the caller
};

// `depth` 0 asks for the screen's bits per pixel.
DecompressResult decompress_bitmap(const ReadSource& read, int depth);

}  // namespace tess
