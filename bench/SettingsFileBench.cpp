// Reading and rewriting a settings file of the size the programs use (a
// layout file, the active-layout list) and a large one, to see that parsing
// stays linear and that the durable rewrite costs what the disk costs.
#include <benchmark/benchmark.h>

#include "TestDevice.h"
#include "common/text_files/KeyValueFile.h"
#include "common/text_files/RewriteTextFile.h"

namespace {

std::u16string settings_text(int lines) {
    std::u16string text;
    for (int i = 0; i < lines; ++i) {
        text += u"key" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                std::u16string(1, static_cast<char16_t>(u'a' + i / 26 % 26)) + u" value of line\n";
    }
    return text;
}

void BM_ParseSettings(benchmark::State& state) {
    tess::device::TestDevice device;
    const std::u16string text = settings_text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tess::KeyValueFile file;
        file.parse(text);
        benchmark::DoNotOptimize(file.table);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_ParseSettings)->Arg(4)->Arg(10000);

void BM_LoadSettings(benchmark::State& state) {
    tess::device::TestDevice device;
    tess::rewrite_text_file(u"/s.ini", settings_text(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        tess::KeyValueFile file(u"/s.ini");
        benchmark::DoNotOptimize(file.table);
    }
}
BENCHMARK(BM_LoadSettings)->Arg(4)->Arg(10000);

void BM_RewriteSettings(benchmark::State& state) {
    tess::device::TestDevice device;
    const std::u16string text = settings_text(4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tess::rewrite_text_file(u"/s.ini", text));
    }
}
BENCHMARK(BM_RewriteSettings);

}  // namespace
