// JPEG files through libjpeg-turbo: baseline and progressive, grey, YCbCr
// and (Adobe) CMYK. A file that ends before its image is complete fails
// instead of showing grey, and the work a hostile file can cause is bounded:
// by the decode limits, by a cap on libjpeg's memory and on the number of
// progressive scans.
#pragma once

#include <cstdint>
#include <span>

#include "DecodedImage.h"

namespace tess::platform {

bool decode_jpeg(std::span<const uint8_t> file, const DecodeLimits& limits, DecodedImage& out);

}  // namespace tess::platform
