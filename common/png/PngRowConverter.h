// Turns reconstructed scanlines of any colour type and bit depth into 8-bit
// red, green, blue and alpha. The way is chosen once per image; images of
// up to 8 bits per sample without an alpha channel (grey and palette) go
// through a table of the 2^depth possible pixels.
#pragma once

#include "common/png/PngChunks.h"

#include <cstddef>
#include <cstdint>

namespace tess::png {

class PngRowConverter {
  public:
    // The header must be valid (see is_valid_png_format).
    PngRowConverter(const PngHeader& header, const PngChunks& chunks, const uint8_t* file);

    // Converts `count` pixels of `src` into count * 4 bytes at `dst`.
    void convert(const uint8_t* src, uint32_t count, uint8_t* dst) const;

  private:
    enum class Kind {
        kIndexed,
        kGrey16,
        kRgb8,
        kRgb16,
        kGreyAlpha8,
        kGreyAlpha16,
        kRgba8,
        kRgba16
    };

    Kind kind_ = Kind::kRgba8;
    unsigned depth_ = 8;
    bool has_key_ = false;
    uint16_t key_[3] = {};
    uint32_t table_[256] = {};  // pixels in memory order R, G, B, A
};

// True for the colour type and bit depth pairs of the PNG standard.
bool is_valid_png_format(unsigned colour_type, unsigned bit_depth);
// Samples per pixel of a colour type.
unsigned png_channels(unsigned colour_type);

}  // namespace tess::png
