// The fixture of the tests of one device shared by two real processes: this
// test and the probe program (tests/fixtures/ProbeProgram.cpp), started on
// the device as a person's program would be. The test drives the virtual
// clock; every check comes after the device settled, so both processes have
// run until idle.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Screen.h"
#include "StartedPrograms.h"
#include "Stylus.h"
#include "WindowTestSupport.h"

namespace tess::testing {

using tess::device::MessagePump;
using tess::device::Screen;
using tess::device::Stylus;

constexpr COLORREF kBlue = RGB(0x20, 0x40, 0xc0);
constexpr COLORREF kGreen = RGB(0x20, 0xa0, 0x40);
constexpr uint32_t kBluePixel = 0x2040c0;
constexpr uint32_t kGreenPixel = 0x20a040;
constexpr uint32_t kProbePixel = 0xc03030;
// What the probe is asked to do with its window.
constexpr UINT kProbeHide = WM_USER + 4;
constexpr UINT kProbeMove = WM_USER + 5;  // to (wParam, lParam)
// What the probe is asked to ask of the shell, with the state in wParam.
constexpr UINT kProbeDoneButton = WM_USER + 6;
constexpr UINT kProbeFullScreen = WM_USER + 7;
constexpr UINT kProbeSipPreference = WM_USER + 8;
// What the probe is asked to do with its menu bar.
constexpr UINT kProbeMakeBar = WM_USER + 13;
constexpr UINT kProbeLengthenDone = WM_USER + 14;
constexpr UINT kProbeDestroyBar = WM_USER + 15;
constexpr UINT kProbeTakeBackKey = WM_USER + 16;

class SharedDeviceTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Each test window fills itself with the colour in its user data.
        handler() = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_ACTIVATE)
                ++activations();
            if (m != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT client;
            GetClientRect(h, &client);
            HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongW(h, GWL_USERDATA)));
            FillRect(dc, &client, b);
            DeleteObject(b);
            EndPaint(h, &ps);
            return 0;
        };
        std::filesystem::create_directories(device_.root() / "Windows");
        std::filesystem::create_symlink(TESS_PROBE_PROGRAM, device_.root() / "Windows/probe.exe");
    }
    void TearDown() override {
        for (pid_t pid : probes_)
            ::kill(pid, SIGKILL);
        // Any other probe of this device, found through its windows.
        EnumWindows(
            [](HWND h, LPARAM) -> BOOL {
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid != static_cast<DWORD>(::getpid()))
                    ::kill(static_cast<pid_t>(pid), SIGKILL);
                return TRUE;
            },
            0);
        // Until their ends are collected they are still this process's
        // running programs, and a next test in the same process would
        // count them among its own.
        tess::device::StartedPrograms::end_all(2000);
        MessagePump::settle();
        WindowTest::TearDown();
    }

    static int& activations() {
        static int count = 0;
        return count;
    }

    HWND coloured(RECT r, COLORREF colour, DWORD ex = 0) {
        HWND h = make(WS_POPUP, r, nullptr, ex);
        SetWindowLongW(h, GWL_USERDATA, static_cast<LONG>(colour));
        ShowWindow(h, (ex & WS_EX_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
        return h;
    }

    // Starts the probe with its argument and waits until it is idle; the
    // stand-in of its window.
    HWND start_probe(const std::u16string& argument) {
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.lpVerb = u"open";
        info.lpFile = u"\\Windows\\probe.exe";
        info.lpParameters = argument.c_str();
        EXPECT_TRUE(ShellExecuteExW(&info));
        MessagePump::settle();
        HWND probe = FindWindowW(u"ProbeWindow", nullptr);
        DWORD pid = 0;
        GetWindowThreadProcessId(probe, &pid);
        if (pid != 0)
            probes_.push_back(static_cast<pid_t>(pid));
        return probe;
    }

    std::string probe_log() {
        std::ifstream in(device_.root() / "probe.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static uint32_t pixel(int x, int y) { return Screen::current()->pixel(x, y); }

    void tap(int x, int y) {
        Stylus::down(x, y);
        MessagePump::advance_and_dispatch(50);
        Stylus::up(x, y);
        MessagePump::advance_and_dispatch(50);
    }

    std::vector<pid_t> probes_;
};

}  // namespace tess::testing
