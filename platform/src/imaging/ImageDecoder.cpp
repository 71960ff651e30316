/*
 * Picks a decoder by the first bytes of the data, so a wrong file name or declared type does no
 * harm. The whole span goes on to the chosen decoder together with the limits; the transparent
 * colour override reaches the GIF decoder alone.
 */
#include "ImageDecoder.h"

#include <cstring>

#include "BmpDecoder.h"
#include "GifDecoder.h"
#include "JpegDecoder.h"

namespace tess::platform {

ImageFormat sniff_image_format(std::span<const uint8_t> file) {
    auto starts = [&](const char* magic, size_t n) {
        // The size test comes first so that memcmp stays inside a short or empty file.
        return file.size() >= n && std::memcmp(file.data(), magic, n) == 0;
    };
    if (starts("BM", 2)) {
        return ImageFormat::Bmp;
    }
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) {
        return ImageFormat::Gif;
    }
    if (starts("\xFF\xD8\xFF", 3)) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

bool decode_image(std::span<const uint8_t> file, const DecodeLimits& limits,
                  uint32_t transparent_override, DecodedImage& out) {
    switch (sniff_image_format(file)) {
        case ImageFormat::Bmp:
            return decode_bmp(file, limits, out);
        case ImageFormat::Gif:
            return decode_gif(file, limits, transparent_override, out);
        case ImageFormat::Jpeg:
            return decode_jpeg(file, limits, out);
        case ImageFormat::Unknown:
            break;
    }
    // Reached for unrecognised data; out has not been touched.
    return false;
}

}  // namespace tess::platform
