// A grid of 1,000 rows scrolled by one page with the Down key, to the
// repainted grid on the emulated screen at 96 DPI: a page of key presses
// as the form window hands them over, then the paint they caused.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "common/tests/images/ImageFixtures.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Screen.h"
#include "skin/application/Application.h"
#include "skin/controls/grid/tests/TestGrid.h"
#include "skin/format/Properties.h"
#include "skin/forms/Form.h"
#include "skin/forms/FormImpl.h"
#include "tools/skinc/SkinSourceParser.h"
#include "tools/skinc/SkinWriter.h"

namespace {

// A grid over the whole form, rows of 20 with a text each, bars 10 wide.
constexpr char kSkin[] = R"(skin grid_bench
resolution 240 320
form Bench
  point Size 240 260
  control list
    point Position 0 0
    point Size 240 260
    string KindScroll VBar
    string KindHScroll HBar
    int ScrollWidth 10
    int ItemHeight 20
    picture ItemNormal white 0 0 0 0 4 4 4 4 stretch
    picture ItemSelection blue 0 0 0 0 4 4 4 4 stretch
    font ItemNormal "9 0 0 0 Tahoma"
kind Part
  picture Normal blue 0 0 0 0 4 4 4 4 stretch
kind VBar
  int Vertical 1
  int MinButtonSize 10
  int MaxButtonSize 10
  string KindMin Part
  string KindMax Part
  string KindSpace Part
  string KindTrack Part
kind HBar
  int MinButtonSize 10
  int MaxButtonSize 10
  string KindMin Part
  string KindMax Part
  string KindSpace Part
  string KindTrack Part
)";

struct Listener : tess::skin::EventHooks {
    Listener() : EventHooks(nullptr) {}
};

struct GridScreen {
    tess::device::TestDevice device;
    tess::Application app{nullptr};
    std::unique_ptr<tess::skin::Properties> properties;
    Listener listener;
    std::unique_ptr<tess::skin::Form> form;
    std::unique_ptr<tess::skin::test::TestGrid> grid;

    GridScreen() {
        using tess::test::Pixels;
        auto parsed = tess::skinc::parse_skin_source(kSkin);
        auto written = tess::skinc::write_skin(parsed.skin);
        tess::test::put_bytes(u"/skins/bench.skin",
                              std::string(written.blob.begin(), written.blob.end()));
        tess::test::put_bytes(u"/skins/white.bmp",
                              tess::test::bmp24(Pixels::solid(4, 4, 0xFFFFFF)));
        tess::test::put_bytes(u"/skins/blue.bmp", tess::test::bmp24(Pixels::solid(4, 4, 0x0000FF)));
        properties = std::make_unique<tess::skin::Properties>(u"/skins/bench.skin", SIZE{240, 320},
                                                              SIZE{0, 0});
        form = std::make_unique<tess::skin::Form>(nullptr, properties.get(), u"Bench", &listener);
        grid = std::make_unique<tess::skin::test::TestGrid>(*form, u"list", 1000,
                                                            std::vector<int>{40, -1});
        form->set_active(true);
        grid->request_focus();
        grid->set_current_row(0);
        tess::device::MessagePump::run_until_idle();
    }
    ~GridScreen() {
        grid.reset();
        form.reset();
        properties.reset();
    }
    void key(UINT vk) { SendMessageW(form->window(), tess::skin::FormImpl::kPumpKey, vk, 0); }
};

void BM_GridPageDown(benchmark::State& state) {
    GridScreen s;
    int page = s.grid->vertical_bar().page();
    for (auto _ : state) {
        if (s.grid->current_row() + page >= 1000) {
            state.PauseTiming();
            s.key(VK_HOME);
            tess::device::MessagePump::dispatch_pending();
            state.ResumeTiming();
        }
        for (int i = 0; i < page; ++i) {
            s.key(VK_DOWN);
        }
        tess::device::MessagePump::dispatch_pending();
    }
    // The last page's current row is the last on view, in the selection's
    // blue: the screen was repainted, not only the grid's numbers.
    int y = (s.grid->current_row() - s.grid->first_row()) * 20 + 10;
    if (tess::device::Screen::current()->pixel(5, y) != 0x0000FF) {
        state.SkipWithError("the grid on the screen does not show the current row");
    }
    state.counters["page"] = page;
}

BENCHMARK(BM_GridPageDown)->Unit(benchmark::kMicrosecond);

}  // namespace
