// The raster operations as row kernels. Each operation is a small functor
// of source, destination and pattern pixels; the kernel that runs it is a
// template instantiated per operation, so the choice of operation is made
// once per call and never inside the pixel loop. Operations work on all 32
// bits of a pixel, spare byte included (the alpha composition of pictures
// relies on SRCPAINT carrying it).
#pragma once

#include <cstdint>

#include "win/types.h"

namespace tess::platform::gdi {

// d[i] := op(s[i], d[i], pattern) for n pixels. `s` may be null when the
// operation takes no source.
using RowKernel = void (*)(uint32_t* d, const uint32_t* s, int n, uint32_t pattern);

struct RasterOp {
    RowKernel kernel = nullptr;  // null: not a supported operation
    bool uses_source = false;
    bool uses_destination = false;
    bool uses_pattern = false;
    bool is_copy = false;  // plain SRCCOPY: rows may be moved with memcpy
};

// The kernel and needs of a ternary raster operation code.
RasterOp raster_op(DWORD rop);

}  // namespace tess::platform::gdi
