// Picture drawing: a nine-grid button drawn into a small key-sized and a
// wide bar-sized rectangle, without a mask, with a two-colour mask and with
// an 8-bit alpha mask; the nine-grid against its nine block transfers done
// alone; and the alpha path against a memcpy of the destination's bytes and
// against pixman's OVER with an 8-bit mask of the same size (a peer for
// speed only: it rounds differently).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "common/images/DrawPicture.h"
#include "common/images/Surface32.h"
#include "common/tests/images/ImageFixtures.h"

using namespace tess;
using test::Pixels;

namespace {

constexpr int kSide = 24;  // the button image; borders 8, centre 8

// One device with the three button images, made once for the whole run.
struct Pictures {
    device::TestDevice device;
    Picture plain, masked, alpha;

    Pictures() {
        Pixels colour = Pixels::solid(kSide, kSide, 0x3070C0);
        Pixels two = Pixels::solid(kSide, kSide, 0xFFFFFF);
        Pixels weights = Pixels::solid(kSide, kSide, 0xFFFFFF);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                int edge = std::min(std::min(x, y), std::min(kSide - 1 - x, kSide - 1 - y));
                if (edge == 0) {
                    two.at(x, y) = 0;
                    colour.at(x, y) = 0xFFFFFF;
                }
                uint32_t w = edge >= 3 ? 255 : static_cast<uint32_t>(edge * 80);
                weights.at(x, y) = w * 0x010101;
                if ((x + y) % 5 == 0) {
                    colour.at(x, y) ^= 0x202020;
                }
            }
        }
        test::put_bytes(u"/Skin/plain.bmp", test::bmp24(colour));
        test::put_bytes(u"/Skin/masked.bmp", test::bmp24(colour));
        test::put_bytes(u"/Skin/masked_1.bmp", test::bmp24(two));
        test::put_bytes(u"/Skin/alpha.bmp", test::bmp24(colour));
        test::put_bytes(u"/Skin/alpha_8.bmp", test::bmp24(weights));
        plain = Picture(u"0 0 8 8 16 16 24 24 s plain", u"/Skin/", 1);
        masked = Picture(u"0 0 8 8 16 16 24 24 s masked", u"/Skin/", 1);
        alpha = Picture(u"0 0 8 8 16 16 24 24 s alpha", u"/Skin/", 1);
    }
    static Pictures& get() {
        static Pictures* pictures = new Pictures;  // outlives the benchmarks
        return *pictures;
    }
};

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{80, 30}, {480, 60}};

Surface32& destination() {
    static Surface32* surface = new Surface32(nullptr, 480, 60);
    return *surface;
}

void BM_DrawPicture(benchmark::State& state, const Picture& (*which)()) {
    Size size = kSizes[state.range(0)];
    Surface32& dst = destination();
    const Picture& picture = which();
    for (auto _ : state) {
        drawPicture(picture, dst.dc(), {0, 0}, {size.w, size.h});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size.w * size.h);
}
BENCHMARK_CAPTURE(BM_DrawPicture, no_mask, []() -> const Picture& {
    return Pictures::get().plain;
})->DenseRange(0, 1);
BENCHMARK_CAPTURE(BM_DrawPicture, two_colour_mask, []() -> const Picture& {
    return Pictures::get().masked;
})->DenseRange(0, 1);
BENCHMARK_CAPTURE(BM_DrawPicture, alpha_mask, []() -> const Picture& {
    return Pictures::get().alpha;
})->DenseRange(0, 1);

// The nine transfers of the unmasked nine-grid, with the source already
// selected: what drawing the picture costs at the least.
void BM_NineTransfersAlone(benchmark::State& state) {
    Size size = kSizes[state.range(0)];
    Surface32& dst = destination();
    const Image* image = Pictures::get().plain.image();
    if (!image) {
        state.SkipWithError("no image");
        return;
    }
    HDC src = CreateCompatibleDC(dst.dc());
    HGDIOBJ old = SelectObject(src, image->colour);
    const int b = 8, c = 8, w = size.w, h = size.h, dw = w - 2 * b, dh = h - 2 * b;
    for (auto _ : state) {
        BitBlt(dst.dc(), 0, 0, b, b, src, 0, 0, SRCCOPY);
        BitBlt(dst.dc(), w - b, 0, b, b, src, 16, 0, SRCCOPY);
        BitBlt(dst.dc(), 0, h - b, b, b, src, 0, 16, SRCCOPY);
        BitBlt(dst.dc(), w - b, h - b, b, b, src, 16, 16, SRCCOPY);
        StretchBlt(dst.dc(), 0, b, b, dh, src, 0, 8, b, c, SRCCOPY);
        StretchBlt(dst.dc(), w - b, b, b, dh, src, 16, 8, b, c, SRCCOPY);
        StretchBlt(dst.dc(), b, 0, dw, b, src, 8, 0, c, b, SRCCOPY);
        StretchBlt(dst.dc(), b, h - b, dw, b, src, 8, 16, c, b, SRCCOPY);
        StretchBlt(dst.dc(), b, b, dw, dh, src, 8, 8, c, c, SRCCOPY);
        benchmark::ClobberMemory();
    }
    SelectObject(src, old);
    DeleteDC(src);
    state.SetItemsProcessed(state.iterations() * size.w * size.h);
}
BENCHMARK(BM_NineTransfersAlone)->DenseRange(0, 1);

void BM_MemcpyDestination(benchmark::State& state) {
    Size size = kSizes[state.range(0)];
    std::vector<uint32_t> from(static_cast<size_t>(size.w * size.h), 0x123456);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size.w * size.h);
}
BENCHMARK(BM_MemcpyDestination)->DenseRange(0, 1);

void BM_PixmanOverA8(benchmark::State& state) {
    Size size = kSizes[state.range(0)];
    std::vector<uint32_t> src(static_cast<size_t>(size.w * size.h), 0xFF3070C0);
    std::vector<uint32_t> dst(src.size(), 0xFF804040);
    std::vector<uint8_t> mask(static_cast<size_t>(size.w * size.h));
    for (size_t i = 0; i < mask.size(); ++i) {
        mask[i] = static_cast<uint8_t>(i * 7);
    }
    int mask_stride = (size.w + 3) / 4 * 4;
    mask.resize(static_cast<size_t>(mask_stride * size.h));
    pixman_image_t* s =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, size.w, size.h, src.data(), size.w * 4);
    pixman_image_t* d =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, size.w, size.h, dst.data(), size.w * 4);
    pixman_image_t* m = pixman_image_create_bits(
        PIXMAN_a8, size.w, size.h, reinterpret_cast<uint32_t*>(mask.data()), mask_stride);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, m, d, 0, 0, 0, 0, 0, 0, size.w, size.h);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    pixman_image_unref(m);
    state.SetItemsProcessed(state.iterations() * size.w * size.h);
}
BENCHMARK(BM_PixmanOverA8)->DenseRange(0, 1);

}  // namespace
