// The keyboard's hot paths: composing one lens frame (against a plain memcpy
// of the same bytes and against the scalar form of the composition, which is
// the reference the fast form must match byte for byte), a whole pen move
// over a new key with the lens repainted on the screen, and the
// initialisation of the keyboard, on the shipped skin at 96 and 192 DPI.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PeerRatios.h"
#include "input_method/LensComposer.h"
#include "input_method/LensMap.h"
#include "input_method/tests/KeyboardHarness.h"

using namespace tess::input_method;

namespace {

// The shipped skin's lens at 96 DPI and, doubled, at 192 DPI.
constexpr int kLensW = 100;
constexpr int kLensH = 100;

struct LensFixture {
    std::vector<uint32_t> source, background, output;
    std::vector<int> map_source;
    std::vector<LensFraction> map_fraction;
    LensPlan plan;
    int w, h;

    explicit LensFixture(int scale) : w(kLensW * scale), h(kLensH * scale) {
        const int n = w * h;
        source.resize(n);
        background.resize(n);
        output.resize(n);
        std::mt19937 random(1);
        for (int i = 0; i < n; ++i) {
            // Key faces with the black gaps between them.
            source[i] = (i % w) % 23 < 2 ? 0 : (random() | 0x00404040);
            background[i] = random();
        }
        buildLensMap(w, h, map_source, map_fraction);
        plan = LensPlan(w, h, map_source, map_fraction);
    }
    LensFrame frame() {
        return {source.data(),     background.data(),  output.data(), w, h,
                map_source.data(), map_fraction.data()};
    }
};

void BM_LensFrame(benchmark::State& state) {
    LensFixture fixture(static_cast<int>(state.range(0)));
    const LensFrame frame = fixture.frame();
    for (auto _ : state) {
        composeLens(frame, fixture.plan);
        benchmark::DoNotOptimize(fixture.output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * fixture.output.size() * 4);
}

void BM_LensFrameScalarReference(benchmark::State& state) {
    LensFixture fixture(static_cast<int>(state.range(0)));
    const LensFrame frame = fixture.frame();
    for (auto _ : state) {
        composeLensScalar(frame);
        benchmark::DoNotOptimize(fixture.output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * fixture.output.size() * 4);
}

void BM_LensFrameMemcpy(benchmark::State& state) {
    LensFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::memcpy(fixture.output.data(), fixture.source.data(), fixture.output.size() * 4);
        benchmark::DoNotOptimize(fixture.output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * fixture.output.size() * 4);
}

}  // namespace

// Argument: the dpi factor (1 at 96 DPI, 2 at 192 DPI).
BENCHMARK(BM_LensFrame)->Arg(1)->Arg(2);
BENCHMARK(BM_LensFrameScalarReference)->Arg(1)->Arg(2);
BENCHMARK(BM_LensFrameMemcpy)->Arg(1)->Arg(2);

namespace {
const bool kCompared = [] {
    for (const char* factor : {"/1", "/2"}) {
        const std::string frame = std::string("BM_LensFrame") + factor;
        tess::bench::compare(frame, std::string("BM_LensFrameMemcpy") + factor,
                             tess::bench::Ratio::kCost);
        tess::bench::compare(frame, std::string("BM_LensFrameScalarReference") + factor,
                             tess::bench::Ratio::kSpeedup);
    }
    return true;
}();
}  // namespace

// One whole pen move over a new key (filtered points, as the keyboard
// window hands them on): the highlight moves, then the next move over the
// same key repaints the keyboard and the lens on the screen.
void BM_PenMoveOverANewKey(benchmark::State& state) {
    const int f = static_cast<int>(state.range(0));
    tess::testing::KeyboardHarness h(f == 1 ? 96 : 192, 240 * f, 320 * f);
    if (!h.ready) {
        state.SkipWithError("no resource tree");
        return;
    }
    const POINT a = h.centre({1, 3});
    const POINT b = h.centre({1, 4});
    h.down(a);
    h.advance(100);
    bool flip = false;
    for (auto _ : state) {
        const POINT p = flip ? a : b;
        flip = !flip;
        h.keyboard->onPenMove(p.x, p.y);
        h.keyboard->onPenMove(p.x, p.y);
        tess::device::MessagePump::dispatch_pending();
    }
    h.up(a);
}

void BM_ReInit(benchmark::State& state) {
    const int f = static_cast<int>(state.range(0));
    tess::testing::KeyboardHarness h(f == 1 ? 96 : 192, 240 * f, 320 * f);
    if (!h.ready) {
        state.SkipWithError("no resource tree");
        return;
    }
    for (auto _ : state) {
        h.keyboard->reInit(h.keyboard_window, h.lens_window, h.skin, h.layout);
    }
}

// The lens frame as the lens window's paint composes it: the excerpt copied
// out of the zoom keyboard, then composed (without the copy to the screen).
void BM_LensFrameOfTheKeyboard(benchmark::State& state) {
    const int f = static_cast<int>(state.range(0));
    tess::testing::KeyboardHarness h(f == 1 ? 96 : 192, 240 * f, 320 * f);
    if (!h.ready) {
        state.SkipWithError("no resource tree");
        return;
    }
    const POINT g = h.centre({1, 5});
    h.down(g);
    h.advance(100);
    for (auto _ : state) {
        h.keyboard->composeLensFrame();
        benchmark::ClobberMemory();
    }
    h.up(g);
}

BENCHMARK(BM_LensFrameOfTheKeyboard)->Arg(1)->Arg(2);
BENCHMARK(BM_PenMoveOverANewKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReInit)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
