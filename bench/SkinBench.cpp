// The keyboard skin's cost at start-up: parsing the shipped skin document.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "common/xml/XmlDocument.h"

namespace {

std::string shipped_skin() {
    std::ifstream in(TESS_SOURCE_DIR "/assets/good_skin.xml", std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

void BM_ParseShippedSkin(benchmark::State& state) {
    const std::string text = shipped_skin();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    tess::xml::XmlDocument doc;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.parse(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseShippedSkin);

}  // namespace
