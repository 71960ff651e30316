// GIF files through giflib: the first image of the file on its logical
// screen. Pixels of the transparent index show that index's palette colour,
// or `transparent_override` (a COLORREF) when it is not 0xFFFFFFFF. Frames
// are read line by line into our own buffer, so a frame header that claims a
// huge size allocates nothing beyond the decode limits.
#pragma once

#include <cstdint>
#include <span>

#include "DecodedImage.h"

namespace tess::platform {

bool decode_gif(std::span<const uint8_t> file, const DecodeLimits& limits,
                uint32_t transparent_override, DecodedImage& out);

}  // namespace tess::platform
