// The scanline filters are undone byte by byte, with the filter unit made a
// template parameter so that the loops over one pixel's bytes unroll. Sub,
// Average and Paeth depend on the byte one pixel to the left, so they run
// serially; Up has no such chain and vectorises.
#include "common/png/PngFilters.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
// Pixels of 3, 4, 6 and 8 bytes: one pixel per step in 16-bit lanes, all
// its bytes at once. The chain from one pixel to the next stays, but it is
// one chain instead of one per byte, and Paeth's choice is made without a
// branch, which photographs would mispredict at every byte.
// Loads and stores move 4 or 8 bytes: a 3- or 6-byte pixel then carries
// bytes of the next pixel along, which are overwritten when that pixel is
// stored, and a pixel at the end of a row, where those bytes may lie
// outside the buffers, moves its own bytes only.
template <unsigned N>
inline __m128i load_pixel(const uint8_t* p) {
    uint64_t v = 0;
    std::memcpy(&v, p, N);
    return _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(v)), _mm_setzero_si128());
}

template <unsigned N>
inline void store_pixel(uint8_t* p, __m128i v) {
    const uint64_t bytes = uint64_t(_mm_cvtsi128_si64(_mm_packus_epi16(v, v)));
    std::memcpy(p, &bytes, N);
}

inline __m128i abs16(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

template <unsigned N>
void unfilter_pixels(unsigned filter, const uint8_t* __restrict src, const uint8_t* __restrict prev,
                     uint8_t* __restrict dst, size_t size) {
    constexpr unsigned kWide = N <= 4 ? 4 : 8;  // bytes a load or store moves
    const __m128i low = _mm_set1_epi16(0xff);
    __m128i a = _mm_setzero_si128();  // left
    __m128i c = _mm_setzero_si128();  // upper left
    for (size_t i = 0; i + N <= size; i += N) {
        const bool wide = i + kWide <= size;
        const __m128i x = wide ? load_pixel<kWide>(src + i) : load_pixel<N>(src + i);
        const __m128i b = filter == kSub ? _mm_setzero_si128()
                          : wide         ? load_pixel<kWide>(prev + i)
                                         : load_pixel<N>(prev + i);
        __m128i predictor;
        if (filter == kSub) {
            predictor = a;
        } else if (filter == kAverage) {
            predictor = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        } else {
            const __m128i bc = _mm_sub_epi16(b, c);
            const __m128i ac = _mm_sub_epi16(a, c);
            const __m128i pa = abs16(bc);
            const __m128i pb = abs16(ac);
            const __m128i pc = abs16(_mm_add_epi16(bc, ac));
            const __m128i not_a = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
            const __m128i take_c = _mm_cmpgt_epi16(pb, pc);
            const __m128i b_or_c =
                _mm_or_si128(_mm_and_si128(take_c, c), _mm_andnot_si128(take_c, b));
            predictor = _mm_or_si128(_mm_and_si128(not_a, b_or_c), _mm_andnot_si128(not_a, a));
            c = b;
        }
        a = _mm_and_si128(_mm_add_epi16(x, predictor), low);
        if (wide) {
            store_pixel<kWide>(dst + i, a);
        } else {
            store_pixel<N>(dst + i, a);
        }
    }
}
#endif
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
#if defined(__SSE2__)
        case 3:
            unfilter_pixels<3>(filter, src, prev, dst, size);
            break;
        case 4:
            unfilter_pixels<4>(filter, src, prev, dst, size);
            break;
        case 6:
            unfilter_pixels<6>(filter, src, prev, dst, size);
            break;
        default:
            unfilter_pixels<8>(filter, src, prev, dst, size);
            break;
#else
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
#endif
    }
    return true;
}

}  // namespace tess::png
