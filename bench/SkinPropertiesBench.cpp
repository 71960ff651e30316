// Skin property access: a form's worth of getters (fifty properties of ten
// controls, in the order a form's construction asks them) and single lookups
// in a table of a thousand entries, against std::lower_bound over the same
// sorted names held in one flat array (each name in a fixed-size slot, so a
// comparison reads memory next to the last one instead of following a
// pointer per string).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "PeerRatios.h"
#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "skin/format/Properties.h"
#include "tools/skinc/SkinSourceParser.h"
#include "tools/skinc/SkinWriter.h"

namespace {

std::u16string wide(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// "prefix" + i, built by appending: GCC 12 warns falsely on operator+ here.
std::string numbered(const char* prefix, int i) {
    std::string out(prefix);
    out += std::to_string(i);
    return out;
}

std::string property_name(int i) {
    return numbered("Property", i);
}

std::string compile(const std::string& source) {
    auto parsed = tess::skinc::parse_skin_source(source);
    auto written = tess::skinc::write_skin(parsed.skin);
    return std::string(written.blob.begin(), written.blob.end());
}

void BM_FormOfGetters(benchmark::State& state) {
    tess::device::TestDevice device;
    std::string source = "skin bench\nform Main\n";
    for (int c = 0; c < 10; ++c) {
        source += numbered("control c", c);
        source += "\n";
        for (int p = 0; p < 50; ++p) {
            source += "int ";
            source += property_name(p);
            source += numbered(" ", p);
            source += "\n";
        }
    }
    tess::test::put_bytes(u"/bench.skin", compile(source));
    tess::skin::Properties props(u"/bench.skin", SIZE{240, 320}, SIZE{240, 268});
    std::vector<std::u16string> controls, names;
    for (int c = 0; c < 10; ++c)
        controls.push_back(wide(numbered("c", c)));
    for (int p = 0; p < 50; ++p)
        names.push_back(wide(property_name(p)));
    const std::u16string form = u"Main";
    for (auto _ : state) {
        int sum = 0;
        for (const auto& control : controls) {
            for (const auto& name : names) {
                sum += props.get_count(form, control, name, 0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FormOfGetters);

struct ThousandTable {
    tess::device::TestDevice device;
    std::unique_ptr<tess::skin::Properties> props;
    std::vector<std::u16string> names;
    std::optional<tess::skin::NodeHead> node;

    ThousandTable() {
        std::string source = "skin bench\nform Main\ncontrol big\n";
        for (int p = 0; p < 1000; ++p) {
            source += "int ";
            source += property_name(p);
            source += numbered(" ", p);
            source += "\n";
            names.push_back(wide(property_name(p)));
        }
        tess::test::put_bytes(u"/big.skin", compile(source));
        props =
            std::make_unique<tess::skin::Properties>(u"/big.skin", SIZE{240, 320}, SIZE{240, 268});
        node = props->impl().node_for(u"Main", u"big");
    }
};

void BM_ThousandEntryLookup(benchmark::State& state) {
    ThousandTable t;
    const tess::skin::SkinBlob& blob = t.props->impl().blob();
    size_t i = 0;
    for (auto _ : state) {
        auto entry = blob.find_entry(*t.node, tess::skin::PropertyType::Integer,
                                     t.names[i++ % t.names.size()]);
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_ThousandEntryLookup);

// One name in place: the longest property name of the table fits.
struct FlatName {
    char16_t text[15];
    uint8_t length;
    std::u16string_view view() const { return {text, length}; }
};

void BM_ThousandEntryLowerBound(benchmark::State& state) {
    std::vector<std::u16string> asked;
    for (int p = 0; p < 1000; ++p)
        asked.push_back(wide(property_name(p)));
    std::vector<FlatName> sorted(asked.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        std::copy(asked[i].begin(), asked[i].end(), sorted[i].text);
        sorted[i].length = static_cast<uint8_t>(asked[i].size());
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const FlatName& a, const FlatName& b) { return a.view() < b.view(); });
    size_t i = 0;
    for (auto _ : state) {
        const std::u16string_view name = asked[i++ % asked.size()];
        auto it =
            std::lower_bound(sorted.begin(), sorted.end(), name,
                             [](const FlatName& a, std::u16string_view b) { return a.view() < b; });
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_ThousandEntryLowerBound);

const bool kCompared = [] {
    tess::bench::compare("BM_ThousandEntryLookup", "BM_ThousandEntryLowerBound",
                         tess::bench::Ratio::kSpeedup);
    return true;
}();

}  // namespace
