// A label's wrap walk over a 2,000-character text of short words, with the
// label's own font and measure, against measuring the same text once on
// one line: how many single measurements the walk costs.
#include <benchmark/benchmark.h>

#include <string>

#include "PeerRatios.h"
#include "TestDevice.h"
#include "common/fonts/FontRef.h"
#include "common/fonts/TextDrawing.h"
#include "skin/controls/frame/WrapWalk.h"

namespace {

// Words of two to nine letters, one space apart, 2,000 characters.
std::u16string long_text() {
    std::u16string text;
    for (int word = 0; text.size() < 2000; ++word) {
        if (!text.empty()) {
            text += u' ';
        }
        text.append(static_cast<size_t>(2 + word % 8), static_cast<char16_t>(u'a' + word % 26));
    }
    text.resize(2000);
    return text;
}

struct LabelText {
    tess::device::TestDevice device;
    tess::FontRef font{tess::FontDesc{12, 1, 0, 0, 0, u"Tahoma"}};
    std::u16string text = long_text();
};

void BM_WrapWalk2000(benchmark::State& state) {
    LabelText l;
    size_t lines = 0;
    for (auto _ : state) {
        auto wrapped = tess::skin::wrap_lines(l.text, 220, u"\\n", [&](std::u16string_view s) {
            return tess::measureText(l.font, std::u16string(s)).cx;
        });
        lines = wrapped.size();
        benchmark::DoNotOptimize(wrapped.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_MeasureOnce2000(benchmark::State& state) {
    LabelText l;
    for (auto _ : state) {
        SIZE s = tess::measureText(l.font, l.text);
        benchmark::DoNotOptimize(s);
    }
}

BENCHMARK(BM_WrapWalk2000);
BENCHMARK(BM_MeasureOnce2000);

const bool kCompared = [] {
    tess::bench::compare("BM_WrapWalk2000", "BM_MeasureOnce2000", tess::bench::Ratio::kCost);
    return true;
}();

}  // namespace
