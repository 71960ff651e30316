// Invalid regions and the paint cycle. A window's invalid part is kept as
// one bounding rectangle in client coordinates; WM_PAINT is made for it when
// its thread's queue is otherwise empty (see Messages.cpp), and BeginPaint
// hands the rectangle over and validates it.
#include "Painting.h"

#include <mutex>
#include <set>

#include "../gdi/WindowDC.h"
#include "Device.h"
#include "Dispatch.h"
#include "WindowGeometry.h"
#include "ThreadQueue.h"
#include "WindowClass.h"
#include "WindowManager.h"

using namespace tess::platform;

namespace {

WindowManager& wm() {
    return WindowManager::instance();
}

// A context on the window's visible part, cut further to `limit` (client
// coordinates) when given; the whole screen for no window.
// Contexts of the whole screen that GetDC(NULL) handed out: only these are
// taken back by ReleaseDC(NULL, ...), not a memory context by mistake.
struct ScreenContexts {
    std::mutex mutex;
    std::set<HDC> open;
};

ScreenContexts& screen_contexts() {
    static ScreenContexts* s = new ScreenContexts;
    return *s;
}

HDC open_dc(HWND hwnd, const RECT* limit) {
    if (hwnd == nullptr) {
        const tess::device::DeviceSettings& s = tess::device::Device::settings();
        HDC dc =
            gdi::open_window_dc(nullptr, {0, 0}, {RECT{0, 0, s.screen_width, s.screen_height}});
        if (dc != nullptr) {
            std::lock_guard lock(screen_contexts().mutex);
            screen_contexts().open.insert(dc);
        }
        return dc;
    }
    auto g = window_geometry(hwnd);
    if (!g) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (limit != nullptr) {
        RECT screen = rect_offset(*limit, g->client_origin.x, g->client_origin.y);
        std::vector<RECT> cut;
        for (const RECT& r : g->visible_rects) {
            RECT i = rect_intersect(r, screen);
            if (!rect_empty(i))
                cut.push_back(i);
        }
        g->visible_rects.swap(cut);
    }
    return gdi::open_window_dc(hwnd, g->client_origin, std::move(g->visible_rects));
}

}  // namespace

namespace tess::platform {

LRESULT erase_background(HWND hwnd, HDC hdc) {
    HBRUSH brush;
    RECT client;
    {
        auto lock = wm().lock();
        auto w = wm().local(hwnd);
        if (!w || !w->window_class || w->window_class->background == nullptr || hdc == nullptr) {
            return 0;
        }
        brush = w->window_class->background;
        client = WindowManager::client_rect(*w);
    }
    return FillRect(hdc, &client, brush) ? 1 : 0;
}

}  // namespace tess::platform

extern "C" {

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    auto lock = wm().lock();
    if (hWnd == nullptr) {
        // Every window of this process.
        for (HWND h : wm().all_local()) {
            auto w = wm().local(h);
            wm().invalidate(*w, WindowManager::client_rect(*w), bErase != FALSE);
        }
        return TRUE;
    }
    auto w = wm().local(hWnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    wm().invalidate(*w, lpRect != nullptr ? *lpRect : WindowManager::client_rect(*w),
                    bErase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    wm().validate(*w, lpRect);
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (lpRect != nullptr) {
        *lpRect = w->has_update ? w->update : RECT{};
    }
    return w->has_update ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
    bool paint;
    {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        paint = w->has_update && wm().is_visible(*w);
    }
    if (paint) {
        send_to_window(hWnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    if (lpPaint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    *lpPaint = PAINTSTRUCT{};
    bool erase;
    {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        lpPaint->rcPaint = w->has_update ? w->update : RECT{};
        erase = w->update_erase;
        wm().validate(*w, nullptr);
    }
    // The context draws only where the window was invalid.
    HDC hdc = open_dc(hWnd, &lpPaint->rcPaint);
    lpPaint->hdc = hdc;
    // fErase tells the window that the background still needs erasing.
    lpPaint->fErase =
        erase && send_to_window(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (lpPaint == nullptr) {
        return FALSE;
    }
    if (lpPaint->hdc != nullptr && gdi::window_of_dc(lpPaint->hdc) == hWnd) {
        gdi::close_window_dc(lpPaint->hdc);
    }
    auto lock = wm().lock();
    return wm().local(hWnd) ? TRUE : FALSE;
}

HDC WINAPI GetDC(HWND hWnd) {
    return open_dc(hWnd, nullptr);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    // Only a context of this window (or of the screen, for no window) goes.
    if (hDC == nullptr || gdi::window_of_dc(hDC) != hWnd) {
        return 0;
    }
    if (hWnd == nullptr) {
        std::lock_guard lock(screen_contexts().mutex);
        if (screen_contexts().open.erase(hDC) == 0) {
            return 0;
        }
    }
    gdi::close_window_dc(hDC);
    return 1;
}

}  // extern "C"
