// Invalid regions and the paint cycle. A window's invalid part is kept as
// one bounding rectangle in client coordinates; WM_PAINT is made for it when
// its thread's queue is otherwise empty (see Messages.cpp), and BeginPaint
// hands the rectangle over and validates it.
#include "Painting.h"

#include "Dispatch.h"
#include "ThreadQueue.h"
#include "WindowClass.h"
#include "WindowManager.h"

using namespace tess::platform;

namespace {

WindowManager& wm() {
    return WindowManager::instance();
}

}  // namespace

namespace tess::platform {

LRESULT erase_background(HWND hwnd, HDC hdc) {
    auto lock = wm().lock();
    auto w = wm().local(hwnd);
    if (!w || !w->window_class || w->window_class->background == nullptr || hdc == nullptr) {
        return 0;
    }
    return 0;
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
        w->in_paint = true;
    }
    HDC hdc = nullptr;
    lpPaint->hdc = hdc;
    // fErase tells the window that the background still needs erasing.
    lpPaint->fErase =
        erase && send_to_window(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    if (!w || lpPaint == nullptr) {
        return FALSE;
    }
    w->in_paint = false;
    return TRUE;
}

HDC WINAPI GetDC(HWND) {
    return nullptr;
}

HDC WINAPI GetWindowDC(HWND) {
    return nullptr;
}

int WINAPI ReleaseDC(HWND, HDC) {
    return 0;
}

}  // extern "C"
