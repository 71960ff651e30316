// Builds small BMP files for the decoder tests, field by field, so that a
// test can state exactly which header variant it feeds in.
#pragma once

#include <cstdint>
#include <vector>

#include "DecodedImage.h"

namespace tess::platform::test {

struct BmpLayout {
    int bits = 24;
    bool top_down = false;
    bool core_header = false;    // 12-byte header, 3-byte palette entries
    bool bitfields_565 = false;  // 16 bits with masks 0xF800/0x07E0/0x001F
    uint32_t compression = 0;
};

class BmpWriter {
  public:
    // Writes `image` in `layout`; for palette depths the palette is the
    // image's distinct colours in order of first appearance.
    static std::vector<uint8_t> write(const DecodedImage& image, const BmpLayout& layout);
};

}  // namespace tess::platform::test
