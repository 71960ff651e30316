// Fuzzes the PNG decoder: any input decodes or fails without touching
// memory it does not own; whatever it reports, the pixels match the size.
#include <cstdlib>

#include "common/png/PngDecoder.h"
#include "fuzz/GuardedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tess::fuzz::GuardedInput input(data, size);
    tess::png::PngOptions options;
    // Small enough to stay far below the fuzzer's allocation limit.
    options.max_output_bytes = size_t{16} << 20;
    options.order = size % 2 ? tess::png::PixelOrder::kBgra : tess::png::PixelOrder::kRgba;
    tess::png::PngImage image;
    tess::png::decodePng(input.data(), input.size(), image, options);
    if (image.pixels.size() != size_t{image.width} * image.height * 4) {
        std::abort();
    }
    return 0;
}
