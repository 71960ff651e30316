// Turns a decoded image into the DIB section the decompressor hands back,
// at the depth the caller asked for: 32 bits (blue, green, red, 0) or 24
// bits (blue, green, red, rows padded to four bytes). Rows are stored
// bottom-up, as the platform's decoders store them.
#pragma once

#include <windows.h>

#include "DecodedImage.h"

namespace tess::platform {

bool dib_depth_supported(int bits);

// Null when the depth is not supported or the section cannot be created.
HBITMAP create_dib(const DecodedImage& image, int bits, HDC reference);

}  // namespace tess::platform
