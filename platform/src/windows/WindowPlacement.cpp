// Showing, moving, sizing and stacking windows, and the coordinate
// conversions.
#include <unistd.h>

#include <algorithm>

#include "Activation.h"
#include "RemoteWindows.h"
#include "WindowTable.h"
#include "Dispatch.h"
#include "ThreadQueue.h"
#include "WindowManager.h"

using namespace tess::platform;

namespace {

WindowManager& wm() {
    return WindowManager::instance();
}

// Lets an API function set the error and return its zero result in one statement.
bool fail(DWORD error) {
    SetLastError(error);
    return false;
}

bool is_show_command(int cmd) {
    return cmd != SW_HIDE;
}

bool activating_command(int cmd) {
    switch (cmd) {
        case SW_SHOWNOACTIVATE:
        case SW_SHOWNA:
        case SW_SHOWMINNOACTIVE:
        case SW_HIDE:
        case SW_MINIMIZE:
            return false;
        // Commands not listed above activate the window.
        default:
            return true;
    }
}

// Children are stored front to back, so the first visible one that holds the point wins, and the
// search goes on inside it. The right and bottom edges are outside, so two adjoining windows never
// both claim a point. With no child hit, the window itself is the answer.
HWND deepest_child_at(const std::shared_ptr<Window>& w, POINT screen) {
    for (HWND c : w->children) {
        auto cw = wm().local(c);
        if (!cw || !(cw->style & WS_VISIBLE))
            continue;
        RECT r = wm().window_rect_on_screen(*cw);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
            return deepest_child_at(cw, screen);
        }
    }
    return w->hwnd;
}

}  // namespace

extern "C" {

// The state changes under the lock, but messages and activation wait until it is released, since
// window procedures must not run with it held.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    bool was_visible;
    bool show = is_show_command(nCmdShow);
    {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w)
            return fail(ERROR_INVALID_WINDOW_HANDLE);
        was_visible = (w->style & WS_VISIBLE) != 0;
        if (show && !was_visible) {
            w->style |= WS_VISIBLE;
            wm().publish(*w);
            // The window's own bit may be set while a parent is hidden; then there is nothing on
            // the screen to paint.
            if (wm().is_visible(*w))
                wm().invalidate(*w, WindowManager::client_rect(*w), true);
        } else if (!show && was_visible) {
            // Must be asked before the bit is cleared, as afterwards the answer would be no in
            // every case.
            bool seen = wm().is_visible(*w);
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
            // This also brings a top-level window's table entry up to date, so hiding needs no
            // publish. A child has no entry.
            if (seen)
                wm().expose(wm().window_rect_on_screen(*w), hWnd);
        }
    }
    // Asking for the state the window already has sends no WM_SHOWWINDOW.
    if (show != was_visible) {
        send_to_window(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    if (!show && was_visible) {
        forget_focus_in(hWnd);
    }
    // Showing a window that is already visible can still activate it.
    if (show && activating_command(nCmdShow) && activates_when_shown(hWnd)) {
        activate_window(hWnd);
    }
    // The result is the earlier visibility, not success: FALSE also comes back when a hidden
    // window was shown.
    return was_visible ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
    auto lock = wm().lock();
    auto w = wm().any(hWnd);
    if (!w)
        return FALSE;
    // For another process's window only its own style bit is tested; there is no walk up the
    // parents.
    if (w->remote)
        return (w->style & WS_VISIBLE) != 0;
    return wm().is_visible(*w);
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                         UINT uFlags) {
    bool moved = false;
    bool sized = false;
    RECT client{};
    RECT rect{};
    {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w)
            return fail(ERROR_INVALID_WINDOW_HANDLE);
        // Visibility and place are taken before any change, because they tell what has to be
        // repainted where the window was.
        bool seen_before = wm().is_visible(*w);
        RECT before = wm().window_rect_on_screen(*w);
        RECT r = w->rect;
        if (!(uFlags & SWP_NOMOVE)) {
            r = rect_offset(r, X - r.left, Y - r.top);
        }
        if (!(uFlags & SWP_NOSIZE)) {
            // Measured from the left and top edges after the move, so one call can move and size.
            // A negative size counts as zero.
            r.right = r.left + std::max(cx, 0);
            r.bottom = r.top + std::max(cy, 0);
        }
        moved = r.left != w->rect.left || r.top != w->rect.top;
        sized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
                (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
        w->rect = r;
        if (!(uFlags & SWP_NOZORDER)) {
            // The topmost bit must change before the restacking below, which reads it to choose
            // the window's band.
            if (hWndInsertAfter == HWND_TOPMOST) {
                w->ex_style |= WS_EX_TOPMOST;
            } else if (hWndInsertAfter == HWND_NOTOPMOST) {
                w->ex_style &= ~static_cast<DWORD>(WS_EX_TOPMOST);
            }
            if (hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST ||
                hWndInsertAfter == HWND_TOP) {
                // Raising takes the owned windows along; placing behind a given window moves this
                // one alone.
                wm().raise(*w);
            } else {
                wm().place_in_z_order(*w, hWndInsertAfter);
            }
        }
        if (uFlags & SWP_SHOWWINDOW)
            w->style |= WS_VISIBLE;
        if (uFlags & SWP_HIDEWINDOW)
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        // The stacking step wrote the table entry before the show and hide flags were applied, so
        // it is written again with the final style.
        wm().publish(*w);
        bool seen_after = wm().is_visible(*w);
        // Any call without SWP_NOZORDER counts as a change, even if the order comes out the same.
        bool changed = moved || sized || !(uFlags & SWP_NOZORDER) || seen_before != seen_after;
        if (changed && !(uFlags & SWP_NOREDRAW)) {
            if (seen_before)
                wm().expose(before, hWnd);
            // Windows paint straight onto the screen: at its new place the
            // screen does not hold the window's picture yet.
            if (seen_after)
                wm().invalidate(*w, WindowManager::client_rect(*w), true);
        }
        // Copied while the lock is held, because the messages below are sent after it is released.
        client = WindowManager::client_rect(*w);
        rect = w->rect;
    }
    if (moved)
        send_to_window(hWnd, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    if (sized)
        send_to_window(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (uFlags & SWP_HIDEWINDOW)
        forget_focus_in(hWnd);
    // Visibility is asked again here, since a window procedure may have hidden or destroyed the
    // window while handling the messages above.
    if (!(uFlags & SWP_NOACTIVATE) && activates_when_shown(hWnd) && IsWindowVisible(hWnd)) {
        activate_window(hWnd);
    }
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    // The stacking order and the active window stay as they are; without bRepaint nothing is
    // invalidated either.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW);
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, flags);
}

BOOL WINAPI BringWindowToTop(HWND hWnd) {
    // SWP_NOACTIVATE is left out, so the window may also become the active one. HWND_TOP takes its
    // owned windows along.
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    // The handle is checked before the pointer, so with both bad the error is the one for the
    // handle.
    if (!w)
        return fail(ERROR_INVALID_WINDOW_HANDLE);
    if (lpRect == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    *lpRect = WindowManager::client_rect(*w);
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    if (!w)
        return fail(ERROR_INVALID_WINDOW_HANDLE);
    if (lpRect == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    *lpRect = wm().window_rect_on_screen(*w);
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    if (!w)
        return fail(ERROR_INVALID_WINDOW_HANDLE);
    if (lpPoint == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    // The two coordinate systems differ only by the client origin: with it at (101,51), client
    // point (10,10) becomes (111,61).
    POINT o = wm().client_origin_on_screen(*w);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    if (!w)
        return fail(ERROR_INVALID_WINDOW_HANDLE);
    if (lpPoint == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    // The exact reverse of ClientToScreen.
    POINT o = wm().client_origin_on_screen(*w);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    auto lock = wm().lock();
    // A null window stands for the screen, whose origin is (0,0).
    POINT from{}, to{};
    if (hWndFrom != nullptr) {
        auto w = wm().local(hWndFrom);
        if (!w)
            return fail(ERROR_INVALID_WINDOW_HANDLE);
        from = wm().client_origin_on_screen(*w);
    }
    if (hWndTo != nullptr) {
        auto w = wm().local(hWndTo);
        if (!w)
            return fail(ERROR_INVALID_WINDOW_HANDLE);
        to = wm().client_origin_on_screen(*w);
    }
    LONG dx = from.x - to.x;
    LONG dy = from.y - to.y;
    // A null array moves no points, but the shift is still returned.
    for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // Origins (101,51) and (1,1) give 100 in the low word and 50 in the high word. Zero can mean
    // failure or two equal origins.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WINAPI WindowFromPoint(POINT Point) {
    // The device's stack decides whose window is in front there.
    if (auto hit = table_window_at(Point); hit && hit->pid != 0) {
        if (hit->pid != ::getpid())
            return remote_stand_in(hit->pid, hit->handle);
        auto lock = wm().lock();
        // The window may have gone since the table was read; then the search below decides.
        if (auto w = wm().local(reinterpret_cast<HWND>(static_cast<uintptr_t>(hit->handle))))
            return deepest_child_at(w, Point);
    }
    // Also reached when the table has no window at the point, which can happen for a window that
    // found the table full and is known only to this process.
    auto lock = wm().lock();
    for (HWND h : wm().top_levels()) {
        auto w = wm().local(h);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        const RECT& r = w->rect;
        if (Point.x >= r.left && Point.x < r.right && Point.y >= r.top && Point.y < r.bottom) {
            return deepest_child_at(w, Point);
        }
    }
    return nullptr;
}

HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point) {
    auto lock = wm().lock();
    auto w = wm().local(hWndParent);
    if (!w)
        return nullptr;
    RECT client = WindowManager::client_rect(*w);
    if (Point.x < client.left || Point.x >= client.right || Point.y < client.top ||
        Point.y >= client.bottom) {
        return nullptr;
    }
    for (HWND c : w->children) {
        auto cw = wm().local(c);
        if (!cw)
            continue;
        // A child's rectangle and the point are both in the parent's client coordinates, so no
        // conversion is needed. Only direct children are looked at, and hidden ones count too.
        const RECT& r = cw->rect;
        if (Point.x >= r.left && Point.x < r.right && Point.y >= r.top && Point.y < r.bottom) {
            return c;
        }
    }
    // Inside the client area but on no child, the parent itself is the answer.
    return hWndParent;
}

}  // extern "C"
