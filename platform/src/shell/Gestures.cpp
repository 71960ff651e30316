// Tap and hold. The shell watches the pen from where it went down: a lift,
// or a move farther than the stray distance, ends the watch with no
// gesture and leaves the pen's messages queued for the window; a pen that
// rests for the hold time is a context-menu gesture, shown by a ring of
// dots around the point. On the virtual clock a resting pen makes the
// clock jump to the end of the hold, as a waiting message loop does.
#include <windows.h>

#include <cmath>

#include "Clock.h"
#include "MessagePump.h"
#include "Stylus.h"

using tess::device::Clock;

namespace {

constexpr uint32_t kHoldMs = 500;
constexpr uint32_t kLongHoldMs = 1000;
constexpr int kStrayDistance = 5;
constexpr int kDots = 8;
constexpr int kRingRadius = 12;
constexpr COLORREF kDotColour = RGB(0, 0, 255);

// The ring of dots on the screen around `at`; the windows under it repaint
// afterwards.
void draw_ring(POINT at) {
    HDC screen = GetDC(nullptr);
    HBRUSH brush = CreateSolidBrush(kDotColour);
    for (int i = 0; i < kDots; ++i) {
        double angle = 2.0 * 3.14159265358979 * i / kDots;
        int x = at.x + static_cast<int>(std::lround(kRingRadius * std::cos(angle)));
        int y = at.y + static_cast<int>(std::lround(kRingRadius * std::sin(angle)));
        RECT dot{x - 1, y - 1, x + 2, y + 2};
        FillRect(screen, &dot, brush);
    }
    DeleteObject(brush);
    ReleaseDC(nullptr, screen);
}

}  // namespace

extern "C" DWORD SHRecognizeGesture(SHRGINFO* shrg) {
    if (shrg == nullptr || !IsWindow(shrg->hwndClient)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The gesture is only answered to the caller: the notification to the
    // window is not part of this shell.
    if ((shrg->dwFlags & SHRG_RETURNCMD) == 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    HWND window = shrg->hwndClient;
    POINT down = shrg->ptDown;
    uint32_t hold = (shrg->dwFlags & SHRG_LONGDELAY) ? kLongHoldMs : kHoldMs;
    uint32_t start = Clock::now_ms();
    for (;;) {
        MSG msg{};
        while (PeekMessageW(&msg, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) {
            if (msg.message != WM_MOUSEMOVE) {
                return 0;
            }
            POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (std::abs(at.x - down.x) > kStrayDistance ||
                std::abs(at.y - down.y) > kStrayDistance) {
                return 0;
            }
            PeekMessageW(&msg, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
        }
        if (!tess::device::Stylus::is_down()) {
            return 0;
        }
        uint32_t waited = Clock::now_ms() - start;
        if (waited >= hold) {
            break;
        }
        if (Clock::is_virtual()) {
            Clock::set_ms(start + hold);
        } else {
            tess::device::MessagePump::wait_for_message(hold - waited);
        }
    }
    if ((shrg->dwFlags & SHRG_NOANIMATION) == 0) {
        POINT screen = down;
        ClientToScreen(window, &screen);
        draw_ring(screen);
        RECT area{screen.x - kRingRadius - 2, screen.y - kRingRadius - 2,
                  screen.x + kRingRadius + 3, screen.y + kRingRadius + 3};
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        InvalidateRect(window, &area, FALSE);
    }
    return GN_CONTEXTMENU;
}
