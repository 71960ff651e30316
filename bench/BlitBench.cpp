// Block transfers against their yardsticks: BitBlt SRCCOPY against memcpy
// of the same bytes, SRCPAINT and SRCAND, StretchBlt 2× against pixman's
// nearest scaling, and FillRect, at both screen sizes of the device.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "PeerRatios.h"

namespace {

// A 32-bit DIB section selected into a memory DC of its own, so GDI calls through dc and direct
// access through bits reach the same pixels. The destructor releases both handles.
struct Section {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint32_t* bits = nullptr;
    int width, height;

    Section(int w, int h) : width(w), height(h) {
        BITMAPINFO info{};
        // The negative height makes the rows run top-down, so bits points at the top left pixel.
        // At 32 bits a pixel the rows have no padding: the stride is w * 4 and the whole image w *
        // h * 4 bytes.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        dc = CreateCompatibleDC(nullptr);
        previous = SelectObject(dc, bitmap);
        // Writing every pixel touches the whole buffer before any timing starts. The product is
        // unsigned and wraps: i = 2 gives 5308871522 - 4294967296 = 1013904226.
        for (int i = 0; i < w * h; ++i)
            bits[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    ~Section() {
        // A bitmap cannot be deleted while it is selected into a DC, so the former object goes
        // back in first.
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

void set_bytes(benchmark::State& state, int w, int h) {
    // Counts destination bytes only, 307,200 an iteration at 240 x 320. The cast comes first so
    // that the whole product is computed in 64 bits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w * h * 4);
}

void BM_Memcpy(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // The very memory BitBlt works on, so both meet the same caches and pages.
    Section src(w, h), dst(w, h);
    for (auto _ : state) {
        std::memcpy(dst.bits, src.bits, static_cast<size_t>(w) * h * 4);
        // Together these two make the compiler assume that the copied bytes are read, so it cannot
        // drop the memcpy.
        benchmark::DoNotOptimize(dst.bits);
        benchmark::ClobberMemory();
    }
    set_bytes(state, w, h);
}

// Both sections start with the same pattern, and x | x and x & x are both x. The destination
// therefore keeps its contents under all three raster operations, and each iteration meets the
// same data.
void blit(benchmark::State& state, DWORD rop) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Section src(w, h), dst(w, h);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, w, h, src.dc, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    set_bytes(state, w, h);
}

void BM_BitBltSrcCopy(benchmark::State& state) {
    blit(state, SRCCOPY);
}
void BM_BitBltSrcPaint(benchmark::State& state) {
    blit(state, SRCPAINT);
}
void BM_BitBltSrcAnd(benchmark::State& state) {
    blit(state, SRCAND);
}

// Destination sizes; the source is half as wide and high.
void BM_StretchBlt2x(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Section src(w / 2, h / 2), dst(w, h);
    for (auto _ : state) {
        StretchBlt(dst.dc, 0, 0, w, h, src.dc, 0, 0, w / 2, h / 2, SRCCOPY);
        benchmark::ClobberMemory();
    }
    set_bytes(state, w, h);
}

void BM_PixmanNearest2x(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Section src(w / 2, h / 2), dst(w, h);
    // The images only wrap the sections' pixels and do not own them, so src and dst must outlive
    // both. Strides are in bytes: 480 for a source 120 pixels wide.
    pixman_image_t* s =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, w / 2, h / 2, src.bits, (w / 2) * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, dst.bits, w * 4);
    pixman_transform_t t;
    // The transform maps destination to source, hence 0.5 to enlarge twice. Destination column 239
    // has its centre at 239.5, which maps to 119.75 and so to column 119, the last of 120.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    set_bytes(state, w, h);
}

void BM_FillRect(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Section dst(w, h);
    HBRUSH brush = CreateSolidBrush(RGB(53, 72, 97));
    // Right and bottom are exclusive, so this covers the full surface.
    RECT r{0, 0, w, h};
    for (auto _ : state) {
        FillRect(dst.dc, &r, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    set_bytes(state, w, h);
}

// The two arguments become range(0) and range(1) and also the name's suffix, such as /240/320,
// which the comparisons below spell out again.
void sizes(benchmark::internal::Benchmark* b) {
    b->Args({240, 320})->Args({480, 640});
}

}  // namespace

BENCHMARK(BM_Memcpy)->Apply(sizes);
BENCHMARK(BM_BitBltSrcCopy)->Apply(sizes);
BENCHMARK(BM_BitBltSrcPaint)->Apply(sizes);
BENCHMARK(BM_BitBltSrcAnd)->Apply(sizes);
BENCHMARK(BM_StretchBlt2x)->Apply(sizes);
BENCHMARK(BM_PixmanNearest2x)->Apply(sizes);
BENCHMARK(BM_FillRect)->Apply(sizes);

namespace {
// The constant exists to run the lambda during static initialisation. Names are matched as text,
// so a renamed benchmark or a changed size must be changed here too.
const bool kCompared = [] {
    for (const char* size : {"/240/320", "/480/640"}) {
        for (const char* blit : {"BM_BitBltSrcCopy", "BM_BitBltSrcPaint", "BM_BitBltSrcAnd"}) {
            tess::bench::compare(std::string(blit) + size, std::string("BM_Memcpy") + size,
                                 tess::bench::Ratio::kCost);
        }
        tess::bench::compare(std::string("BM_StretchBlt2x") + size,
                             std::string("BM_PixmanNearest2x") + size,
                             tess::bench::Ratio::kSpeedup);
    }
    return true;
}();
}  // namespace
