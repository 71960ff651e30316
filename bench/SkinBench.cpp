// The keyboard skin's cost at start-up: parsing the shipped skin document,
// and the whole initialisation with the sheet decoded from the device.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestDevice.h"
#include "common/xml/XmlDocument.h"
#include "resources/skin/MySkin.h"

namespace {

std::string asset(const char* name) {
    std::ifstream in(std::string(TESS_SOURCE_DIR "/assets/") + name,
                     std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

void BM_ParseShippedSkin(benchmark::State& state) {
    const std::string text = asset("good_skin.xml");
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    tess::xml::XmlDocument doc;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.parse(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseShippedSkin);

// Each round loads the sheet afresh: the last picture of a skin releases
// its image.
void BM_InitShippedSkin(benchmark::State& state) {
    tess::device::SettingsOverrides overrides;
    overrides.dpi = static_cast<int>(state.range(0));
    tess::device::TestDevice device(overrides);
    const auto resources = device.root() / "Program Files" / "OLMO" / "Tessarine" / "resources";
    std::filesystem::create_directories(resources);
    for (const char* name : {"good_skin.xml", "keyboard.png", "keyboard_x2.png"}) {
        const std::string bytes = asset(name);
        std::ofstream(resources / name, std::ios::binary) << bytes;
    }
    for (auto _ : state) {
        tess::MySkin skin;
        benchmark::DoNotOptimize(skin.Init(u"good_skin.xml"));
    }
}
BENCHMARK(BM_InitShippedSkin)->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

}  // namespace
