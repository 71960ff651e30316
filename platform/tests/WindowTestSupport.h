// Shared by the window tests: a fresh device on the virtual clock, a plain
// window class, and clean-up of every window a test leaves behind.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MessagePump.h"
#include "TestDevice.h"

namespace tess::testing {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &WindowTest::proc;
        wc.lpszClassName = u"TestWindow";
        RegisterClassW(&wc);
        handler() = nullptr;
    }
    void TearDown() override {
        std::vector<HWND> tops;
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == static_cast<DWORD>(::getpid())) {
                    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&tops));
        for (HWND h : tops)
            DestroyWindow(h);
        handler() = nullptr;
        device::MessagePump::dispatch_pending();
    }

    // What the test windows do with a message; unset means the default.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
    static Handler& handler() {
        static Handler h;
        return h;
    }
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (handler()) {
            if (auto r = handler()(h, m, w, l))
                return *r;
        }
        return DefWindowProcW(h, m, w, l);
    }

    static HWND make(DWORD style, RECT r, HWND parent = nullptr, DWORD ex = 0) {
        return CreateWindowExW(ex, u"TestWindow", u"", style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    }

    device::TestDevice device_;
};

}  // namespace tess::testing
