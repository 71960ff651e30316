// A press and release on a button of a form of 20 controls, as the stylus
// makes it: the pointer messages through the form window to the button,
// its click hook, and the repaint of the button into the back buffer and
// onto the screen. Against it, the repaint alone (the same dirty rectangle
// painted through the same window), so that the input's own cost shows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PeerRatios.h"
#include "Stylus.h"
#include "platform/device/MessagePump.h"
#include "skin/controls/button/ControlButton.h"
#include "skin/controls/button/tests/ButtonFormFixture.h"

namespace {

using tess::device::MessagePump;
using tess::device::Stylus;
using namespace tess::skin;

constexpr int kControls = 20;

// The buttons' test form with "plain" (10, 10) 60 x 30 and nineteen
// others, shown and painted once.
struct TwentyControls {
    TwentyControls() {
        const char16_t* named[] = {u"plain",  u"lit",     u"holed", u"lowerOk", u"first",
                                   u"second", u"aligned", u"close", u"cancel"};
        for (const char16_t* name : named) {
            buttons.push_back(std::make_unique<ControlButton>(f.form, name));
        }
        while (buttons.size() < kControls) {
            buttons.push_back(
                std::make_unique<ControlButton>(f.form, u"", ConfigMode::Unconfigured));
        }
        MessagePump::run_until_idle();
    }
    test::ButtonForm f;
    std::vector<std::unique_ptr<ControlButton>> buttons;
};

void BM_ButtonPressAndRelease(benchmark::State& state) {
    TwentyControls t;
    for (auto _ : state) {
        Stylus::down(40, 25);
        Stylus::up(40, 25);
        MessagePump::dispatch_pending();
        Stylus::reset();
    }
    state.counters["clicks"] = static_cast<double>(t.f.listener.clicks.size());
    state.counters["controls"] = static_cast<double>(t.f.form.controls().size());
}

void BM_ButtonRepaintOnly(benchmark::State& state) {
    TwentyControls t;
    ControlButton& plain = *t.buttons[0];
    for (auto _ : state) {
        plain.repaint();
        MessagePump::dispatch_pending();
    }
}

BENCHMARK(BM_ButtonPressAndRelease)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ButtonRepaintOnly)->Repetitions(5)->ReportAggregatesOnly(true);

const bool kCompared = [] {
    tess::bench::compare("BM_ButtonPressAndRelease", "BM_ButtonRepaintOnly",
                         tess::bench::Ratio::kCost);
    return true;
}();

}  // namespace
