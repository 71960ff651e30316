// Latency of our own work between the stylus and what a person sees, on
// the emulated device at 96 and at 192 DPI: from a stylus move to the
// lens's new frame on the screen, and from a stylus lift to the character
// in the notes text. Each is the time to carry the pen message through the
// keyboard and the host and to dispatch everything it causes, paint
// included; device time stands still (virtual clock), so the figures hold
// no waiting. A key at the end of a long note shows that the notes window
// draws only what changed. With no keyboard library built the host's share is measured
// with the tests' small input method instead (labelled so).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "emulator/DescribedKeyboard.h"
#include "emulator/Emulator.h"
#include "emulator/ScriptRunner.h"
#include "platform/device/Clock.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "platform/device/TestDevice.h"

using namespace tess;
using namespace tess::emulator;

namespace {

struct Session {
    explicit Session(int dpi)
        : device(dpi == 96 ? device::SettingsOverrides{}
                           : device::SettingsOverrides{480, 640, 192, {}, {}, {}}) {
        InstallSources sources;
        sources.lay_script = TESS_SOURCE_DIR "/scripts/lay-device.sh";
        sources.lenspanel = TESS_BENCH_INPUT_METHOD;
        emulator = std::make_unique<Emulator>(sources);
        emulator->start();
        RECT panel = emulator->host().panel_rect();
        // The tests' input method types on the left third of its panel.
        x = panel.left + 10;
        y = (panel.top + panel.bottom) / 2;
        const auto keyboard = DescribedKeyboard::read(emulator->host().description());
        if (const DescribedKey* key = keyboard ? keyboard->find(u"g") : nullptr) {
            x = (key->rect.left + key->rect.right) / 2;
            y = (key->rect.top + key->rect.bottom) / 2;
        }
    }
    device::TestDevice device;
    std::unique_ptr<Emulator> emulator;
    int x = 0, y = 0;
};

using Clock = std::chrono::steady_clock;

void BM_MoveToLensFrame(benchmark::State& state) {
    Session s(static_cast<int>(state.range(0)));
    device::Stylus::down(s.x, s.y);
    device::MessagePump::advance_and_dispatch(100);  // the lens is open
    int i = 0;
    for (auto _ : state) {
        const int dx = (i++ & 1) ? 2 : -2;
        auto start = Clock::now();
        device::Stylus::move(s.x + dx, s.y);
        device::MessagePump::dispatch_pending();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        device::Clock::advance_ms(16);
    }
    device::Stylus::up(s.x, s.y);
    state.SetLabel(TESS_BENCH_INPUT_METHOD_NAME);
}

void BM_LiftToCharacter(benchmark::State& state) {
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (s.emulator->notes().text().text().size() > 40)
            s.emulator->notes().clear();
        device::Stylus::down(s.x, s.y);
        device::MessagePump::advance_and_dispatch(120);
        const std::size_t before = s.emulator->notes().text().text().size();
        auto start = Clock::now();
        device::Stylus::up(s.x, s.y);
        for (int round = 0; round < 8 && s.emulator->notes().text().text().size() == before;
             ++round)
            device::MessagePump::dispatch_pending();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (s.emulator->notes().text().text().size() == before) {
            state.SkipWithError("the lift typed nothing");
            break;
        }
        device::MessagePump::advance_and_dispatch(100);
    }
    state.SetLabel(TESS_BENCH_INPUT_METHOD_NAME);
}

// A character at the end of a note that already holds range(0) of them,
// painted: the notes lay out and draw only the line that changed, so the
// time stays that of a short note however long the text is.
void BM_KeyAtTheEndOfALongNote(benchmark::State& state) {
    Session s(96);
    HWND notes = s.emulator->notes().window();
    const auto length = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < length; ++i)
        SendMessageW(notes, WM_CHAR, i % 6 == 5 ? u' ' : u'a', 1);
    device::MessagePump::dispatch_pending();
    for (auto _ : state) {
        auto start = Clock::now();
        SendMessageW(notes, WM_CHAR, u'b', 1);
        device::MessagePump::dispatch_pending();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        SendMessageW(notes, WM_CHAR, 8, 1);  // and take it back, unmeasured
        device::MessagePump::dispatch_pending();
    }
}

// A `type` line through the real input path, as a script types it: each
// key a press, a slide and a lift held 120 ms of device time, the resting
// pen reported at the digitiser's rate, the lens drawn at every report.
// Reported per key typed.
void BM_TypedKey(benchmark::State& state) {
    Session s(96);
    std::ostringstream out, err;
    ScriptRunner runner(*s.emulator, out, err);
    for (auto _ : state) {
        auto start = Clock::now();
        const bool typed = runner.run_line("type abcdefghij");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / 10);
        if (!typed) {
            state.SkipWithError("the line could not be typed");
            break;
        }
        if (s.emulator->notes().text().text().size() > 1000)
            s.emulator->notes().clear();
    }
    state.SetLabel(TESS_BENCH_INPUT_METHOD_NAME);
}

}  // namespace

BENCHMARK(BM_TypedKey)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAtTheEndOfALongNote)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveToLensFrame)->Arg(96)->Arg(192)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiftToCharacter)->Arg(96)->Arg(192)->UseManualTime()->Unit(benchmark::kMicrosecond);
