#include "Stylus.h"

#include <cstdlib>
#include <mutex>

#include <unistd.h>

#include "../src/windows/Activation.h"
#include "../src/windows/FocusState.h"
#include "../src/windows/RemoteWindows.h"
#include "../src/windows/WindowTable.h"
#include "../src/windows/ThreadQueue.h"
#include "../src/windows/WindowClass.h"
#include "../src/windows/WindowManager.h"
#include "Clock.h"

namespace tess::device {

namespace {

using platform::WindowManager;

// The device's double-click time and the distance a second press may stray.
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

struct State {
    std::mutex mutex;
    bool down = false;
    HWND last_press_window = nullptr;
    uint32_t last_press_time = 0;
    POINT last_press{};
    bool last_was_double = false;
};

State& state() {
    static State* s = new State;
    return *s;
}

// Posts one pointer message to a window of this process; returns the
// window it went to.
HWND deliver_here(UINT message, int x, int y, bool pressed, bool* activate_top) {
    WindowManager& wm = WindowManager::instance();
    HWND target = platform::pointer_capture();
    POINT screen{x, y};
    std::shared_ptr<platform::ThreadQueue> queue;
    MSG msg{};
    {
        auto lock = wm.lock();
        if (target == nullptr) {
            target = WindowFromPoint(screen);
            if (target == nullptr)
                return nullptr;
            // Disabled windows, and what is inside them, take no pen.
            for (auto w = wm.local(target); w; w = w->parent ? wm.local(w->parent) : nullptr) {
                if (w->style & WS_DISABLED)
                    return nullptr;
            }
        }
        auto w = wm.local(target);
        if (!w)
            return nullptr;
        queue = w->queue;
        POINT origin = wm.client_origin_on_screen(*w);
        msg.hwnd = target;
        msg.message = message;
        msg.wParam = pressed ? MK_LBUTTON : 0;
        msg.lParam = MAKELPARAM(x - origin.x, y - origin.y);
        msg.time = Clock::now_ms();
        msg.pt = screen;
        if (activate_top != nullptr) {
            HWND top = wm.top_level_of(target);
            *activate_top = top != nullptr && platform::activates_when_shown(top) &&
                            platform::foreground_window() != top;
        }
    }
    return queue->post_input(msg) ? target : nullptr;
}

// The other process that takes the pen at a point, or 0 for this one: the
// one holding the capture, else the owner of the front window there.
int pen_owner(int x, int y, HWND* stand_in) {
    if (platform::pointer_capture() != nullptr)
        return 0;
    const int self = ::getpid();
    auto target = platform::table_pen_target({x, y});
    if (!target)
        return 0;
    // A capture this process no longer holds is no capture.
    if (target->capture_pid != 0 && target->capture_pid != self)
        return target->capture_pid;
    const platform::TableWindow& hit = target->window;
    if (hit.pid == 0 || hit.pid == self)
        return 0;
    *stand_in = platform::remote_stand_in(hit);
    return hit.pid;
}

// Posts one pointer message where the pen is; the window it went to (for
// another process, the stand-in of its top-level window), or null.
HWND deliver(UINT message, int x, int y, bool pressed, bool* activate_top) {
    HWND stand_in = nullptr;
    if (int pid = pen_owner(x, y, &stand_in)) {
        // The other process activates its window itself.
        if (activate_top != nullptr)
            *activate_top = false;
        return platform::remote_pen(pid, message, {x, y}, pressed) != 0 ? stand_in : nullptr;
    }
    return deliver_here(message, x, y, pressed, activate_top);
}

// A stand-in for another process's window passes: that process checks
// the class when the double click arrives.
bool double_click_class(HWND hwnd) {
    WindowManager& wm = WindowManager::instance();
    auto lock = wm.lock();
    if (auto any = wm.any(hwnd); any && any->remote)
        return true;
    auto w = wm.local(hwnd);
    return w && w->window_class && (w->window_class->style & CS_DBLCLKS);
}

}  // namespace

HWND Stylus::down(int x, int y) {
    State& s = state();
    uint32_t now = Clock::now_ms();
    HWND under;
    {
        std::lock_guard lock(s.mutex);
        s.down = true;
    }
    HWND target_guess = platform::pointer_capture();
    if (target_guess == nullptr)
        target_guess = WindowFromPoint({x, y});
    bool is_double = false;
    {
        std::lock_guard lock(s.mutex);
        is_double = !s.last_was_double && target_guess != nullptr &&
                    target_guess == s.last_press_window &&
                    now - s.last_press_time <= kDoubleClickMs &&
                    std::abs(x - s.last_press.x) <= kDoubleClickDistance &&
                    std::abs(y - s.last_press.y) <= kDoubleClickDistance &&
                    double_click_class(target_guess);
    }
    bool activate = false;
    under = deliver(is_double ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, x, y, true, &activate);
    if (under != nullptr && activate) {
        platform::activate_window(under);
    }
    std::lock_guard lock(s.mutex);
    s.last_press_window = under;
    s.last_press_time = now;
    s.last_press = {x, y};
    s.last_was_double = is_double;
    return under;
}

HWND Stylus::move(int x, int y) {
    return deliver(WM_MOUSEMOVE, x, y, is_down(), nullptr);
}

HWND Stylus::up(int x, int y) {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.down = false;
    }
    return deliver(WM_LBUTTONUP, x, y, false, nullptr);
}

HWND Stylus::arrive(UINT message, int x, int y, bool pressed) {
    const bool press = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
    if (press) {
        HWND target = platform::pointer_capture();
        if (target == nullptr)
            target = WindowFromPoint({x, y});
        // The sender could not see the class: a window that takes no
        // double clicks gets a plain press.
        if (message == WM_LBUTTONDBLCLK && !double_click_class(target))
            message = WM_LBUTTONDOWN;
        // Activated before the press arrives, as a press here would be.
        HWND top;
        {
            auto lock = WindowManager::instance().lock();
            top = WindowManager::instance().top_level_of(target);
        }
        if (top != nullptr && platform::activates_when_shown(top) &&
            platform::foreground_window() != top)
            platform::activate_window(top);
    }
    return deliver_here(message, x, y, pressed, nullptr);
}

bool Stylus::is_down() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.down;
}

void Stylus::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.down = false;
    s.last_press_window = nullptr;
    s.last_was_double = false;
}

}  // namespace tess::device
