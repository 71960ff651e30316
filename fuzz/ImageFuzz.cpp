// Fuzzes the image decompressor's decoders (BMP, GIF, JPEG, chosen by the
// input's signature): any input decodes or fails without touching memory it
// does not own and within the limits; a success has exactly its pixels.
#include <cstdlib>

#include "fuzz/GuardedInput.h"
#include "platform/device/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tess::fuzz::GuardedInput input(data, size);
    // Small enough to stay far below the fuzzer's allocation limit.
    const tess::platform::DecodeLimits limits{
        .max_width = 4096, .max_height = 4096, .max_pixels = uint64_t{1} << 22};
    const uint32_t override_colour = size % 2 ? 0xFFFFFFFFu : 0x00336699u;
    tess::platform::DecodedImage image;
    bool ok =
        tess::platform::decode_image({input.data(), input.size()}, limits, override_colour, image);
    if (ok && (!limits.allows(image.width, image.height) ||
               image.pixels.size() != size_t(image.width) * size_t(image.height))) {
        std::abort();
    }
    return 0;
}
