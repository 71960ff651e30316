/*
 * Turns PNG bytes into a bitmap: the decoder reports the picture's size to a callback, which makes
 * the section that receives the pixels.
 */
#include "common/images/PngBitmap.h"

#include "common/images/Section32.h"
#include "common/png/PngDecoder.h"

namespace tess {

HBITMAP png_bitmap(std::span<const uint8_t> file) {
    png::PngOptions options;
    options.order = png::PixelOrder::kBgra;
    options.max_output_bytes = size_t{64} << 20;
    // The pixels are decoded straight into the bitmap's own memory.
    HBITMAP bitmap = nullptr;
    png::decodePngTo(
        file.data(), file.size(),
        [&bitmap](const png::PngInfo& decoded) -> uint8_t* {
            void* pixels = nullptr;
            bitmap = create_section32(nullptr, static_cast<int>(decoded.width),
                                      static_cast<int>(decoded.height), &pixels);
            return static_cast<uint8_t*>(pixels);
        },
        options);
    // Still null when the callback never ran or the section could not be made; otherwise the
    // caller owns the bitmap.
    return bitmap;
}

}  // namespace tess
