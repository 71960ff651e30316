// The message paths that every pen move and every timer takes: a post and
// its dispatch, a timer through the scheduler, and the visible-area
// computation behind every window device context.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "MessagePump.h"
#include "TestDevice.h"
#include "common/scheduler/CActiveScheduler.h"
#include "common/scheduler/Timer.h"
#include "platform/device/WindowGeometry.h"

namespace {

LRESULT CALLBACK quiet(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcW(h, m, w, l);
}

// r holds edges, not a size: {0, 180, 240, 294} gives a window 240 wide and 114 high. With
// WS_CHILD, left and top count from the parent's client area.
HWND window(DWORD style, RECT r, HWND parent = nullptr, DWORD ex = 0) {
    // The static initialiser registers the class on the first call only; a second registration
    // under the same name would fail.
    static bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = quiet;
        wc.lpszClassName = u"BenchWindow";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowExW(ex, u"BenchWindow", u"", style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, nullptr, nullptr, nullptr);
}

void BM_PostAndDispatch(benchmark::State& state) {
    tess::device::TestDevice device;
    HWND w = window(WS_POPUP, {0, 0, 10, 10});
    for (auto _ : state) {
        PostMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
        tess::device::MessagePump::dispatch_pending();
    }
    DestroyWindow(w);
}
BENCHMARK(BM_PostAndDispatch);

struct Again : tess::TimerListener {
    void on_timer(tess::Timer&) override { ++count; }
    int count = 0;
};

void BM_SchedulerTimer(benchmark::State& state) {
    // Declared first, so destroyed last, after the timer, its listener and the scheduler.
    tess::device::TestDevice device;
    tess::CActiveScheduler scheduler(nullptr);
    Again listener;
    tess::Timer timer(listener);
    for (auto _ : state) {
        // Started again on every pass, since on_timer only counts.
        timer.start(0.01);
        tess::device::MessagePump::advance_and_dispatch(10);
    }
    benchmark::DoNotOptimize(listener.count);
}
BENCHMARK(BM_SchedulerTimer);

// A keyboard-like child under a topmost lens and two other top-level windows.
void BM_VisibleRects(benchmark::State& state) {
    tess::device::TestDevice device;
    HWND panel = window(WS_POPUP | WS_VISIBLE, {0, 180, 240, 294});
    // Fills the panel, so it covers (0, 180) to (240, 294) on the screen.
    HWND keyboard = window(WS_CHILD | WS_VISIBLE, {0, 0, 240, 114}, panel);
    // Overlaps the keyboard in x 60 to 180, y 180 to 200.
    HWND lens = window(WS_POPUP | WS_VISIBLE, {60, 120, 180, 200}, nullptr, WS_EX_TOPMOST);
    // Starts at y 294, where the panel ends, so it touches the keyboard without covering it.
    HWND bar = window(WS_POPUP | WS_VISIBLE, {0, 294, 240, 320});
    // Overlaps the keyboard in x 20 to 120, y 180 to 190, partly under the lens.
    HWND note = window(WS_POPUP | WS_VISIBLE, {20, 150, 120, 190});
    for (auto _ : state) {
        auto g = tess::platform::window_geometry(keyboard);
        benchmark::DoNotOptimize(g);
    }
    // The keyboard is not listed because destroying the panel destroys its child too.
    for (HWND h : {note, bar, lens, panel})
        DestroyWindow(h);
}
BENCHMARK(BM_VisibleRects);

}  // namespace
