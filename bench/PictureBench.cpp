// Picture drawing: a nine-grid button drawn into a small key-sized and a
// wide bar-sized rectangle, without a mask, with a two-colour mask and with
// an 8-bit alpha mask; the nine-grid against its nine block transfers done
// alone.
//
// The alpha path blends straight from the image's pixels (converted once per
// image) through a map made at every draw, and its fallback through the
// block transfers keeps what it drew for the last picture and size; a draw
// is measured three ways: the first draw (nothing drawn kept), a size that
// changes at every draw (two widths one pixel apart, as a panel being
// resized) and the same draw repeated. Its yardsticks: a memcpy of the same rows, in the row layout
// of the destination surface, and pixman doing the same nine-grid work, each of the nine parts
// scaled through the alpha image as its mask with OVER (a peer for speed only: it rounds
// differently). The alpha rows at 192 DPI draw the same button loaded at scale 2, so enlarged
// from its 24 x 24 pixels, into rectangles twice as large, against a memcpy of their rows.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PeerRatios.h"
#include "TestDevice.h"
#include "common/images/AlphaScratch.h"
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
    Picture alpha_192dpi;  // the same image enlarged by the scale of 192 DPI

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
        alpha_192dpi = Picture(u"0 0 8 8 16 16 24 24 s alpha", u"/Skin/", 2);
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
// The same rectangles in the device pixels of 192 DPI.
constexpr Size kSizes192dpi[] = {{160, 60}, {960, 120}};

Surface32& destination() {
    static Surface32* surface = new Surface32(nullptr, 480, 60);
    return *surface;
}
Surface32& destination_192dpi() {
    static Surface32* surface = new Surface32(nullptr, 960, 120);
    return *surface;
}

enum class Draw { kFirst, kChangingSize, kRepeated };

void draw_picture(benchmark::State& state, const Picture& picture, Draw how, const Size* sizes,
                  Surface32& dst) {
    const Size size = sizes[state.range(0)];
    AlphaScratch& scratch = AlphaScratch::instance();
    int i = 0;
    for (auto _ : state) {
        if (how == Draw::kFirst) {
            scratch.forget();
        }
        const int w = how == Draw::kChangingSize ? size.w - (i++ & 1) : size.w;
        drawPicture(picture, dst.dc(), {0, 0}, {w, size.h});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size.w * size.h);
}

void draw_picture(benchmark::State& state, const Picture& picture, Draw how) {
    draw_picture(state, picture, how, kSizes, destination());
}
void draw_picture_192dpi(benchmark::State& state, Draw how) {
    draw_picture(state, Pictures::get().alpha_192dpi, how, kSizes192dpi, destination_192dpi());
}

void BM_DrawPicture_no_mask(benchmark::State& state) {
    draw_picture(state, Pictures::get().plain, Draw::kRepeated);
}
void BM_DrawPicture_two_colour_mask(benchmark::State& state) {
    draw_picture(state, Pictures::get().masked, Draw::kRepeated);
}
void BM_DrawPicture_alpha_first(benchmark::State& state) {
    draw_picture(state, Pictures::get().alpha, Draw::kFirst);
}
void BM_DrawPicture_alpha_changing_size(benchmark::State& state) {
    draw_picture(state, Pictures::get().alpha, Draw::kChangingSize);
}
void BM_DrawPicture_alpha_repeated(benchmark::State& state) {
    draw_picture(state, Pictures::get().alpha, Draw::kRepeated);
}
void BM_DrawPicture_alpha_192dpi_first(benchmark::State& state) {
    draw_picture_192dpi(state, Draw::kFirst);
}
void BM_DrawPicture_alpha_192dpi_changing_size(benchmark::State& state) {
    draw_picture_192dpi(state, Draw::kChangingSize);
}
void BM_DrawPicture_alpha_192dpi_repeated(benchmark::State& state) {
    draw_picture_192dpi(state, Draw::kRepeated);
}
BENCHMARK(BM_DrawPicture_no_mask)->DenseRange(0, 1);
BENCHMARK(BM_DrawPicture_two_colour_mask)->DenseRange(0, 1);
BENCHMARK(BM_DrawPicture_alpha_first)->DenseRange(0, 1);
BENCHMARK(BM_DrawPicture_alpha_changing_size)->DenseRange(0, 1);
BENCHMARK(BM_DrawPicture_alpha_repeated)->DenseRange(0, 1);
BENCHMARK(BM_DrawPicture_alpha_192dpi_first)->DenseRange(0, 1);
BENCHMARK(BM_DrawPicture_alpha_192dpi_changing_size)->DenseRange(0, 1);
BENCHMARK(BM_DrawPicture_alpha_192dpi_repeated)->DenseRange(0, 1);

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

// The rows the draw covers, copied between two surfaces laid out as the
// destination (as wide as its largest size).
void memcpy_rows(benchmark::State& state, const Size* sizes) {
    const Size size = sizes[state.range(0)];
    const Size whole = sizes[1];
    std::vector<uint32_t> from(static_cast<size_t>(whole.w * whole.h), 0x123456);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        for (int y = 0; y < size.h; ++y) {
            std::memcpy(to.data() + y * whole.w, from.data() + y * whole.w,
                        static_cast<size_t>(size.w) * 4);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size.w * size.h);
}
void BM_MemcpyDestinationRows(benchmark::State& state) {
    memcpy_rows(state, kSizes);
}
void BM_MemcpyDestinationRows_192dpi(benchmark::State& state) {
    memcpy_rows(state, kSizes192dpi);
}
BENCHMARK(BM_MemcpyDestinationRows)->DenseRange(0, 1);
BENCHMARK(BM_MemcpyDestinationRows_192dpi)->DenseRange(0, 1);

// pixman drawing the alpha button's nine parts: the colour image scaled
// through the alpha image, both with the same transform, OVER the
// destination.
void BM_PixmanNineGrid(benchmark::State& state) {
    const Size size = kSizes[state.range(0)];
    const Size whole = kSizes[1];
    std::vector<uint32_t> colour(kSide * kSide);
    std::vector<uint8_t> alpha(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int edge = std::min(std::min(x, y), std::min(kSide - 1 - x, kSide - 1 - y));
            colour[y * kSide + x] = 0xFF3070C0u ^ ((x + y) % 5 == 0 ? 0x202020u : 0u);
            alpha[y * kSide + x] = static_cast<uint8_t>(edge >= 3 ? 255 : edge * 80);
        }
    }
    std::vector<uint32_t> dst(static_cast<size_t>(whole.w * whole.h), 0xFF804040);
    pixman_image_t* s =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kSide, kSide, colour.data(), kSide * 4);
    pixman_image_t* m = pixman_image_create_bits(PIXMAN_a8, kSide, kSide,
                                                 reinterpret_cast<uint32_t*>(alpha.data()), kSide);
    pixman_image_t* d =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, whole.w, whole.h, dst.data(), whole.w * 4);
    // Borders 8, centre 8, as the button's picture text says.
    const int b = 8, w = size.w, h = size.h;
    struct Part {
        int dx, dy, dw, dh, sx, sy;
    };
    const Part parts[9] = {
        {0, 0, b, b, 0, 0},
        {w - b, 0, b, b, 16, 0},
        {0, h - b, b, b, 0, 16},
        {w - b, h - b, b, b, 16, 16},
        {0, b, b, h - 2 * b, 0, 8},
        {w - b, b, b, h - 2 * b, 16, 8},
        {b, 0, w - 2 * b, b, 8, 0},
        {b, h - b, w - 2 * b, b, 8, 16},
        {b, b, w - 2 * b, h - 2 * b, 8, 8},
    };
    for (auto _ : state) {
        for (const Part& p : parts) {
            // Destination pixel (dx + i) samples source sx + i * 8 / dw; the
            // corners are not scaled and go without a transform, which takes
            // pixman's faster paths.
            if (p.dw == b && p.dh == b) {
                pixman_image_set_transform(s, nullptr);
                pixman_image_set_transform(m, nullptr);
                pixman_image_composite32(PIXMAN_OP_OVER, s, m, d, p.sx, p.sy, p.sx, p.sy, p.dx,
                                         p.dy, p.dw, p.dh);
                continue;
            }
            pixman_f_transform f;
            pixman_f_transform_init_scale(&f, 8.0 / p.dw, 8.0 / p.dh);
            pixman_f_transform_translate(&f, nullptr, p.sx, p.sy);
            pixman_transform t;
            pixman_transform_from_pixman_f_transform(&t, &f);
            pixman_image_set_transform(s, &t);
            pixman_image_set_transform(m, &t);
            pixman_image_composite32(PIXMAN_OP_OVER, s, m, d, 0, 0, 0, 0, p.dx, p.dy, p.dw, p.dh);
        }
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    pixman_image_unref(m);
    state.SetItemsProcessed(state.iterations() * size.w * size.h);
}
BENCHMARK(BM_PixmanNineGrid)->DenseRange(0, 1);

const bool kCompared = [] {
    for (const char* size : {"0", "1"}) {
        const std::string n = std::string("/") + size;
        for (const char* how : {"first", "changing_size", "repeated"}) {
            const std::string ours = std::string("BM_DrawPicture_alpha_") + how + n;
            tess::bench::compare(ours, "BM_MemcpyDestinationRows" + n, tess::bench::Ratio::kCost);
            tess::bench::compare(ours, "BM_PixmanNineGrid" + n, tess::bench::Ratio::kSpeedup);
            const std::string ours_192dpi = std::string("BM_DrawPicture_alpha_192dpi_") + how + n;
            tess::bench::compare(ours_192dpi, "BM_MemcpyDestinationRows_192dpi" + n,
                                 tess::bench::Ratio::kCost);
        }
    }
    return true;
}();

}  // namespace
