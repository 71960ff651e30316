// The decompressor's choice of decoder: by the file's own signature, never by
// its name, since the caller hands over bytes from a callback.
#pragma once

#include <cstdint>
#include <span>

#include "DecodedImage.h"

namespace tess::platform {

enum class ImageFormat { Unknown, Bmp, Gif, Jpeg };

ImageFormat sniff_image_format(std::span<const uint8_t> file);

// Decodes a BMP, GIF or JPEG file; false for anything else or any damage.
bool decode_image(std::span<const uint8_t> file, const DecodeLimits& limits,
                  uint32_t transparent_override, DecodedImage& out);

}  // namespace tess::platform
