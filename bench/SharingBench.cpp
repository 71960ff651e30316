// One device shared by two processes: this benchmark and itself started on
// the device as a program ("--peer"), which shows one full-screen window.
//
//   BM_PenMoveToAnotherProcess   a stylus move routed to the peer's window,
//                                until its WM_MOUSEMOVE was dispatched there
//                                (the peer is idle again); the median of
//                                the iterations is reported as median_ms
//   BM_FullScreenPaintHere       a full-screen window of this process
//                                painted, InvalidateRect and UpdateWindow
//   BM_FullScreenPaintOfPeer     the same paint of the peer's window onto
//                                the shared screen, timed in the peer
#include <benchmark/benchmark.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Device.h"
#include "MessagePump.h"
#include "Stylus.h"
#include "TestDevice.h"

namespace {

constexpr UINT kPaintTimes = WM_USER + 3;  // wParam: how often; returns the nanoseconds
constexpr int kPaintsPerRequest = 20;

// The paint both processes do: the client area in a colour and a frame of
// lines, as a form's background with its border.
void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH fill = CreateSolidBrush(RGB(0x30, 0x60, 0x90));
    FillRect(dc, &client, fill);
    DeleteObject(fill);
    for (int i = 0; i < 8; ++i) {
        MoveToEx(dc, i * 4, 0, nullptr);
        LineTo(dc, client.right - 1 - i * 4, client.bottom - 1);
    }
    EndPaint(hwnd, &ps);
}

int64_t paint_times(HWND hwnd, int times) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start)
        .count();
}

LRESULT CALLBACK peer_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_PAINT:
            paint(h);
            return 0;
        case kPaintTimes:
            return static_cast<LRESULT>(paint_times(h, static_cast<int>(w)));
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(h, m, w, l);
    }
}

HWND full_screen_window(const char16_t* title) {
    static bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = peer_proc;
        wc.lpszClassName = u"SharingBench";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    const auto& s = tess::device::Device::settings();
    return CreateWindowExW(0, u"SharingBench", title, WS_POPUP | WS_VISIBLE, 0, 0, s.screen_width,
                           s.screen_height, nullptr, nullptr, nullptr, nullptr);
}

int run_peer() {
    if (!tess::device::Device::ensure_booted())
        return 1;
    tess::device::TestDevice::end_with_root(tess::device::Device::root());
    if (full_screen_window(u"Peer") == nullptr)
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

// A device with the peer started on it; its window's stand-in.
struct PeerDevice {
    tess::device::TestDevice device;
    HWND peer = nullptr;
    PeerDevice() {
        namespace fs = std::filesystem;
        fs::create_directories(device.root() / "Windows");
        fs::create_symlink(fs::read_symlink("/proc/self/exe"), device.root() / "Windows/peer.exe");
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.lpFile = u"\\Windows\\peer.exe";
        info.lpParameters = u"--peer";
        ShellExecuteExW(&info);
        tess::device::MessagePump::settle();
        peer = FindWindowW(u"SharingBench", u"Peer");
    }
    ~PeerDevice() {
        if (peer != nullptr)
            SendMessageW(peer, WM_CLOSE, 0, 0);
        tess::device::MessagePump::settle();
    }
};

void BM_PenMoveToAnotherProcess(benchmark::State& state) {
    PeerDevice device;
    if (device.peer == nullptr) {
        state.SkipWithError("the peer did not start");
        return;
    }
    std::vector<double> samples;
    int x = 10;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        tess::device::Stylus::move(x, 40);
        tess::device::MessagePump::settle();
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        x = x == 10 ? 11 : 10;
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
}
BENCHMARK(BM_PenMoveToAnotherProcess)->Unit(benchmark::kMicrosecond);

void BM_FullScreenPaintHere(benchmark::State& state) {
    tess::device::TestDevice device;
    HWND mine = full_screen_window(u"Here");
    tess::device::MessagePump::settle();
    for (auto _ : state)
        paint_times(mine, 1);
    DestroyWindow(mine);
}
BENCHMARK(BM_FullScreenPaintHere)->Unit(benchmark::kMicrosecond);

void BM_FullScreenPaintOfPeer(benchmark::State& state) {
    PeerDevice device;
    if (device.peer == nullptr) {
        state.SkipWithError("the peer did not start");
        return;
    }
    for (auto _ : state) {
        LRESULT ns = SendMessageW(device.peer, kPaintTimes, kPaintsPerRequest, 0);
        state.SetIterationTime(static_cast<double>(ns) / 1e9 / kPaintsPerRequest);
    }
}
BENCHMARK(BM_FullScreenPaintOfPeer)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--peer") == 0)
        return run_peer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
