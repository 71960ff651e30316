// Created before every other window of the device, and never activated, so
// that it stays at the bottom of the stack of top-level windows.
#include "emulator/ShellDesktop.h"

namespace tess::emulator {

namespace {

const WCHAR kClassName[] = u"TessarineDesktop";

}  // namespace

ShellDesktop::ShellDesktop(const DeviceLook& look) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
    window_ =
        CreateWindowExW(WS_EX_NOACTIVATE, kClassName, u"Desktop", WS_POPUP | WS_VISIBLE, 0, 0,
                        look.screen_width, look.screen_height, nullptr, nullptr, nullptr, nullptr);
}

ShellDesktop::~ShellDesktop() {
    if (IsWindow(window_))
        DestroyWindow(window_);
    UnregisterClassW(kClassName, nullptr);
}

LRESULT CALLBACK ShellDesktop::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        fill_rect(dc, ps.rcPaint, kColour);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace tess::emulator
