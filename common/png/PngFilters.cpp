// The scanline filters are undone byte by byte, with the filter unit made a
// template parameter so that the loops over one pixel's bytes unroll. Sub,
// Average and Paeth depend on the byte one pixel to the left, so they run
// serially; Up has no such chain and vectorises.
#include "common/png/PngFilters.h"

#include <cstdlib>
#include <cstring>

namespace tess::png {

namespace {
enum Filter : unsigned { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

inline uint8_t paeth(int a, int b, int c) {
    // Predictor and tie order left, above, upper-left (9.4).
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) {
        return uint8_t(a);
    }
    return uint8_t(pb <= pc ? b : c);
}

template <unsigned N>
void unfilter(unsigned filter, const uint8_t* __restrict src, const uint8_t* __restrict prev,
              uint8_t* __restrict dst, size_t size) {
    const size_t head = size < N ? size : N;
    switch (filter) {
        case kSub:
            std::memcpy(dst, src, head);
            for (size_t i = N; i < size; ++i) {
                dst[i] = uint8_t(src[i] + dst[i - N]);
            }
            break;
        case kAverage:
            for (size_t i = 0; i < head; ++i) {
                dst[i] = uint8_t(src[i] + (prev[i] >> 1));
            }
            for (size_t i = N; i < size; ++i) {
                dst[i] = uint8_t(src[i] + ((dst[i - N] + prev[i]) >> 1));
            }
            break;
        case kPaeth:
            for (size_t i = 0; i < head; ++i) {
                dst[i] = uint8_t(src[i] + prev[i]);
            }
            for (size_t i = N; i < size; ++i) {
                dst[i] = uint8_t(src[i] + paeth(dst[i - N], prev[i], prev[i - N]));
            }
            break;
        default:
            break;
    }
}
}  // namespace

bool unfilter_row(unsigned filter, const uint8_t* src, const uint8_t* prev, uint8_t* dst,
                  size_t size, unsigned pixel_bytes) {
    switch (filter) {
        case kNone:
            std::memcpy(dst, src, size);
            return true;
        case kUp:
            for (size_t i = 0; i < size; ++i) {
                dst[i] = uint8_t(src[i] + prev[i]);
            }
            return true;
        case kSub:
        case kAverage:
        case kPaeth:
            break;
        default:
            return false;
    }
    switch (pixel_bytes) {
        case 1:
            unfilter<1>(filter, src, prev, dst, size);
            break;
        case 2:
            unfilter<2>(filter, src, prev, dst, size);
            break;
        case 3:
            unfilter<3>(filter, src, prev, dst, size);
            break;
        case 4:
            unfilter<4>(filter, src, prev, dst, size);
            break;
        case 6:
            unfilter<6>(filter, src, prev, dst, size);
            break;
        default:
            unfilter<8>(filter, src, prev, dst, size);
            break;
    }
    return true;
}

}  // namespace tess::png
