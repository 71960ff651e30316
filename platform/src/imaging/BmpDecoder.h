// Windows bitmap files: the 14-byte file header, a core (12-byte) or an
// information header of 40 bytes or more, 1, 4 and 8 bits through a palette,
// 16 and 32 bits plain or with bit-field masks, 24 bits; rows bottom-up for a
// positive height and top-down for a negative one; 4 and 8 bits also
// run-length compressed.
#pragma once

#include <cstdint>
#include <span>

#include "DecodedImage.h"

namespace tess::platform {

bool decode_bmp(std::span<const uint8_t> file, const DecodeLimits& limits, DecodedImage& out);

}  // namespace tess::platform
