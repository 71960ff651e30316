// The keyboard library as the host drives it: making the input method (the
// layout and the skin read), and one Select with its Deselect (windows,
// keyboard buffers and the first paint).
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MessagePump.h"
#include "TestDevice.h"

namespace {

constexpr CLSID kLensPanelClass = {
    0x42429695, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};
// A path on the device: host_path turns it into the real file for the copy, while LoadLibraryW
// takes it as it stands.
constexpr const char16_t* kInstalled = u"\\Program Files\\OLMO\\Tessarine\\lenspanel.dll";
typedef HRESULT(STDMETHODCALLTYPE* GetClassObject)(REFCLSID, REFIID, void**);

LRESULT CALLBACK plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

// Lays out a device, installs the library on it and fetches its class factory. A non-null factory
// is the sign that this worked, and the benchmarks check it before calling create.
struct Host {
    explicit Host(int dpi, int width, int height) : device(overrides(dpi, width, height)) {
        // The single quotes keep the root one shell word even if it contains spaces. Only standard
        // output is discarded, so the script's errors still show.
        const std::string lay = std::string(TESS_SOURCE_DIR) + "/scripts/lay-device.sh '" +
                                device.root().string() + "' >/dev/null";
        // Leaves factory null, which makes the benchmarks skip with an error.
        if (std::system(lay.c_str()) != 0) {
            return;
        }
        std::filesystem::copy_file(TESS_LENSPANEL_PATH,
                                   *tess::device::Device::host_path(kInstalled));
        library = LoadLibraryW(kInstalled);
        get = reinterpret_cast<GetClassObject>(GetProcAddressA(library, "DllGetClassObject"));
        if (get != nullptr) {
            get(kLensPanelClass, IID_IClassFactory, reinterpret_cast<void**>(&factory));
        }
        WNDCLASSW wc{};
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = u"BenchPanel";
        RegisterClassW(&wc);
    }
    ~Host() {
        // Release runs code inside the library, so it must come before FreeLibrary. The device
        // member is destroyed after this body and outlasts both.
        if (factory != nullptr) {
            factory->Release();
        }
        UnregisterClassW(u"BenchPanel", nullptr);
        FreeLibrary(library);
    }
    // Static because it runs in the initialiser of device, before the other members are set.
    static tess::device::SettingsOverrides overrides(int dpi, int width, int height) {
        tess::device::SettingsOverrides o;
        o.dpi = dpi;
        o.screen_width = width;
        o.screen_height = height;
        return o;
    }
    // The caller owns the returned reference and must release it before the Host goes.
    IInputMethod* create() const {
        IInputMethod* method = nullptr;
        factory->CreateInstance(nullptr, IID_IInputMethod, reinterpret_cast<void**>(&method));
        return method;
    }

    tess::device::TestDevice device;
    HMODULE library = nullptr;
    GetClassObject get = nullptr;
    IClassFactory* factory = nullptr;
};

// Argument 2 means 192 DPI on 480 x 640; other values mean 96 DPI on 240 x 320.
void density(benchmark::State& state, int& dpi, int& width, int& height) {
    const bool large = state.range(0) == 2;
    dpi = large ? 192 : 96;
    width = large ? 480 : 240;
    height = large ? 640 : 320;
}

void BM_CreateInputMethod(benchmark::State& state) {
    int dpi, width, height;
    density(state, dpi, width, height);
    Host host(dpi, width, height);
    if (host.factory == nullptr) {
        state.SkipWithError("library not loaded");
        return;
    }
    // The library is already loaded here, so an iteration times only creation and release.
    for (auto _ : state) {
        IInputMethod* method = host.create();
        benchmark::DoNotOptimize(method);
        method->Release();
    }
}
BENCHMARK(BM_CreateInputMethod)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SelectDeselect(benchmark::State& state) {
    int dpi, width, height;
    density(state, dpi, width, height);
    Host host(dpi, width, height);
    if (host.factory == nullptr) {
        state.SkipWithError("library not loaded");
        return;
    }
    IInputMethod* method = host.create();
    IMINFO info{};
    method->GetInfo(&info);
    // The rectangle holds edges, so the window's size is right - left by bottom - top.
    const RECT& r = info.rcSipRect;
    HWND panel = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"BenchPanel", nullptr,
                                 WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        method->Select(panel);
        // Dispatching before Deselect brings the paint messages that Select caused into the
        // measured time.
        tess::device::MessagePump::dispatch_pending();
        method->Deselect();
    }
    // The panel goes only after the last Deselect, and the method is released while host still
    // holds the library.
    DestroyWindow(panel);
    method->Release();
}
BENCHMARK(BM_SelectDeselect)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
