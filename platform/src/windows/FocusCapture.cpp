// Focus, pointer capture, activation and the foreground window. Focus,
// activation and capture belong to a thread, as on the device; the
// foreground window is the device's one active window that keys go to,
// whichever process owns it: the device's table says which, and the
// process that loses it hears so from its watcher.
#include <unistd.h>

#include "Activation.h"
#include "Dispatch.h"
#include "FocusState.h"
#include "RemoteWindows.h"
#include "ThreadQueue.h"
#include "shell/FrontBars.h"
#include "shell/ShellListener.h"
#include "WindowManager.h"
#include "WindowTable.h"

using namespace tess::platform;

namespace {

WindowManager& wm() {
    return WindowManager::instance();
}

HWND g_foreground = nullptr;  // guarded by the window manager's lock

// locked: the whole of `w` and of its visible descendants to repaint.
void invalidate_with_children(Window& w) {
    wm().invalidate(w, WindowManager::client_rect(w), true);
    for (HWND c : w.children) {
        auto child = wm().local(c);
        if (child && (child->style & WS_VISIBLE))
            invalidate_with_children(*child);
    }
}

// The foreground moved: this process's menu bars follow it, and the shell
// here (and, when this process took it, in the others) looks at the window
// in front again: its title-bar OK button is the one shown.
void foreground_moved(bool taken_here) {
    menu_bars_follow_foreground();
    if (taken_here)
        table_post_shell_change();
    tell_shell_listener(nullptr);
}

}  // namespace

namespace tess::platform {

HWND foreground_window() {
    if (int pid = active_elsewhere()) {
        if (auto active = table_active(); active && active->pid == pid)
            return remote_stand_in(active->pid, active->handle);
    }
    auto lock = wm().lock();
    if (!wm().local(g_foreground))
        g_foreground = nullptr;
    return g_foreground;
}

int active_elsewhere() {
    auto active = table_active();
    return active && active->pid != 0 && active->pid != ::getpid() ? active->pid : 0;
}

void lost_activation() {
    HWND old;
    {
        auto lock = wm().lock();
        auto w = wm().local(g_foreground);
        if (!w)
            return;
        // Taken back meanwhile: the news is stale.
        auto active = table_active();
        if (active && active->pid == ::getpid() &&
            active->handle == reinterpret_cast<uintptr_t>(g_foreground))
            return;
        old = g_foreground;
        if (w->queue->active == old)
            w->queue->active = nullptr;
        g_foreground = nullptr;
    }
    send_to_window(old, WM_ACTIVATE, WA_INACTIVE, 0);
    foreground_moved(false);
}

HWND input_focus() {
    auto lock = wm().lock();
    auto fg = wm().local(g_foreground);
    if (fg) {
        HWND focus = fg->queue->focus;
        return wm().local(focus) ? focus : fg->hwnd;
    }
    auto q = ThreadQueue::current();
    return wm().local(q->focus) ? q->focus : nullptr;
}

HWND pointer_capture() {
    auto lock = wm().lock();
    auto fg = wm().local(g_foreground);
    auto q = fg ? fg->queue : ThreadQueue::current();
    if (wm().local(q->capture))
        return q->capture;
    // Capture of any thread: the pen is one.
    for (HWND h : wm().all_local()) {
        auto w = wm().local(h);
        if (w && w->queue->capture == h)
            return h;
    }
    return nullptr;
}

bool activates_when_shown(HWND hwnd) {
    auto lock = wm().lock();
    auto w = wm().local(hwnd);
    return w && w->parent == nullptr && !(w->style & WS_CHILD) &&
           !(w->ex_style & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW));
}

HWND activate_window(HWND hwnd) {
    HWND top;
    HWND old;
    const bool was_elsewhere = active_elsewhere() != 0;
    bool moved = false;
    {
        auto lock = wm().lock();
        top = wm().top_level_of(hwnd);
        auto w = wm().local(top);
        if (!w)
            return nullptr;
        old = w->queue->active;
        if (!wm().local(old))
            old = nullptr;
        w->queue->active = top;
        moved = was_elsewhere || g_foreground != top;
        g_foreground = top;
        wm().raise(*w);
        table_set_active(top);
        // Raised in front of what covered it, possibly another program's
        // window: windows paint straight onto the screen, which does not
        // show the parts that lay under the others yet.
        if (old != top && wm().is_visible(*w))
            invalidate_with_children(*w);
    }
    if (old != top) {
        if (old != nullptr)
            send_to_window(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
        send_to_window(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
    if (moved)
        foreground_moved(true);
    return old;
}

void forget_focus_in(HWND hwnd) {
    HWND focus;
    {
        auto lock = wm().lock();
        auto w = wm().local(hwnd);
        if (!w)
            return;
        focus = w->queue->focus;
        auto f = wm().local(focus);
        if (focus != hwnd && !(f && wm().is_descendant(hwnd, *f)))
            return;
        if (w->queue != ThreadQueue::current())
            return;
    }
    SetFocus(nullptr);
}

}  // namespace tess::platform

extern "C" {

HWND WINAPI SetFocus(HWND hWnd) {
    auto q = ThreadQueue::current();
    HWND old;
    {
        auto lock = wm().lock();
        if (hWnd != nullptr) {
            auto w = wm().local(hWnd);
            if (!w || w->queue != q) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
        }
        old = wm().local(q->focus) ? q->focus : nullptr;
        if (old == hWnd)
            return old;
        q->focus = hWnd;
    }
    if (old != nullptr)
        send_to_window(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The new focus may have moved on during WM_KILLFOCUS; only a window
    // that still has it hears WM_SETFOCUS.
    bool still;
    {
        auto lock = wm().lock();
        still = hWnd != nullptr && q->focus == hWnd;
    }
    if (still)
        send_to_window(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND WINAPI GetFocus(void) {
    auto q = ThreadQueue::current();
    auto lock = wm().lock();
    return wm().local(q->focus) ? q->focus : nullptr;
}

HWND WINAPI SetCapture(HWND hWnd) {
    auto q = ThreadQueue::current();
    HWND old;
    {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w || w->queue != q) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        old = wm().local(q->capture) ? q->capture : nullptr;
        q->capture = hWnd;
        table_set_capture(true);
    }
    if (old != nullptr && old != hWnd) {
        send_to_window(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    }
    return old;
}

BOOL WINAPI ReleaseCapture(void) {
    auto q = ThreadQueue::current();
    HWND old;
    {
        auto lock = wm().lock();
        old = wm().local(q->capture) ? q->capture : nullptr;
        q->capture = nullptr;
        table_set_capture(false);
    }
    if (old != nullptr)
        send_to_window(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    auto q = ThreadQueue::current();
    auto lock = wm().lock();
    return wm().local(q->capture) ? q->capture : nullptr;
}

HWND WINAPI SetActiveWindow(HWND hWnd) {
    if (!wm().local(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return activate_window(hWnd);
}

HWND WINAPI GetActiveWindow(void) {
    auto q = ThreadQueue::current();
    auto lock = wm().lock();
    return wm().local(q->active) ? q->active : nullptr;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    auto w = wm().any(hWnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w->remote) {
        return remote_set_foreground(*w->remote) ? TRUE : FALSE;
    }
    activate_window(hWnd);
    return TRUE;
}

HWND WINAPI GetForegroundWindow(void) {
    return foreground_window();
}

}  // extern "C"
