// Classes, window longs, texts, the enabled state and the default window
// procedure.
#include <algorithm>
#include <cstring>

#include "Activation.h"
#include "Dispatch.h"
#include "Painting.h"
#include "ThreadQueue.h"
#include "WindowClass.h"
#include "WindowManager.h"

using namespace tess::platform;

namespace {

WindowManager& wm() {
    return WindowManager::instance();
}

// Copies `text` with its terminator into a caller's buffer of `size`
// characters, cutting it as needed; returns the characters copied.
int copy_text(const std::u16string& text, LPWSTR out, int size) {
    if (out == nullptr || size <= 0) {
        return 0;
    }
    // One place is kept for the terminator: eight characters into a buffer of 5 copy 4 and return
    // 4, and a size of 1 yields just the terminator.
    int n = std::min(static_cast<int>(text.size()), size - 1);
    std::copy_n(text.data(), n, out);
    out[n] = 0;
    return n;
}

// Reads or writes one window long; `wide` tells the pointer-sized call
// from the 32-bit one (which trades procedure tokens).
LONG_PTR window_long(HWND hwnd, int index, const LONG_PTR* set, bool wide) {
    auto lock = wm().lock();
    auto w = wm().local(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
        case GWL_WNDPROC: {
            // Read before any change, so a caller that replaces the procedure gets the previous
            // one to chain to. The 32-bit call gets a token because a pointer may not fit in its
            // result.
            old = wide ? reinterpret_cast<LONG_PTR>(w->proc) : procedure_token(w->proc);
            if (set != nullptr) {
                // Nothing is stored until the value has passed the check, so a rejected one leaves
                // the window with its old procedure.
                WNDPROC proc = procedure_from(*set);
                if (proc == nullptr || (!wide && proc == reinterpret_cast<WNDPROC>(*set))) {
                    // A 32-bit value that is no token cannot name a procedure here.
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return 0;
                }
                w->proc = proc;
            }
            return old;
        }
        case GWL_STYLE:
            // The cast through LONG sign-extends: a style of 0x80000000 comes back as -2147483648
            // from the pointer-sized call too. Storing casts to DWORD, which drops the extension
            // again, so a value read and written back keeps its bits.
            old = static_cast<LONG>(w->style);
            if (set != nullptr) {
                w->style = static_cast<DWORD>(*set);
                wm().publish(*w);
            }
            return old;
        case GWL_EXSTYLE:
            old = static_cast<LONG>(w->ex_style);
            if (set != nullptr) {
                w->ex_style = static_cast<DWORD>(*set);
                wm().publish(*w);
            }
            return old;
        case GWL_ID:
            // For a child this field is its identifier, the one GetDlgItem compares, so changing
            // it changes which child is found there.
            old = reinterpret_cast<LONG_PTR>(w->menu);
            if (set != nullptr)
                w->menu = reinterpret_cast<HMENU>(*set);
            return old;
        case GWL_USERDATA:
            old = w->user_data;
            if (set != nullptr)
                w->user_data = *set;
            return old;
        case GWL_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            if (set != nullptr)
                w->instance = reinterpret_cast<HINSTANCE>(*set);
            return old;
        case GWL_HWNDPARENT:
            // A child answers with its parent, a top-level window with its owner, or null if it
            // has neither.
            return reinterpret_cast<LONG_PTR>(w->parent != nullptr ? w->parent : w->owner);
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
    }
}

}  // namespace

extern "C" {

ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass) {
    if (lpWndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WindowClasses::instance().add(*lpWndClass);
}

BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE) {
    // Looked up first because the argument may be an atom, while remove() takes names only. The
    // shared pointer also keeps the name alive during the removal.
    auto cls = WindowClasses::instance().find(lpClassName);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    return WindowClasses::instance().remove(cls->name) ? TRUE : FALSE;
}

BOOL WINAPI GetClassInfoW(HINSTANCE, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass) {
    auto cls = WindowClasses::instance().find(lpClassName);
    if (!cls || lpWndClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    WNDCLASSW wc{};
    wc.style = cls->style;
    wc.lpfnWndProc = cls->proc;
    wc.hInstance = cls->instance;
    wc.hIcon = cls->icon;
    wc.hCursor = cls->cursor;
    wc.hbrBackground = cls->background;
    // The caller's own pointer goes back, even when it is an atom, so the result does not depend
    // on how long the class stays registered.
    wc.lpszClassName = lpClassName;
    *lpWndClass = wc;
    return TRUE;
}

int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    auto lock = wm().lock();
    auto w = wm().any(hWnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return copy_text(w->class_name, lpClassName, nMaxCount);
}

LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex) {
    // Cut to 32 bits: user data of 0x100000005 reads as 5 here and whole through
    // GetWindowLongPtrW.
    return static_cast<LONG>(window_long(hWnd, nIndex, nullptr, false));
}

LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    // Widening keeps the sign, so -1 is stored as a pointer-sized -1.
    LONG_PTR value = dwNewLong;
    return static_cast<LONG>(window_long(hWnd, nIndex, &value, false));
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex) {
    return window_long(hWnd, nIndex, nullptr, true);
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    return window_long(hWnd, nIndex, &dwNewLong, true);
}

int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    {
        auto lock = wm().lock();
        auto w = wm().any(hWnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (w->remote) {
            return copy_text(w->text, lpString, nMaxCount);
        }
    }
    // Stops a negative count here, since as a WPARAM it would turn into a huge buffer size.
    if (lpString == nullptr || nMaxCount <= 0) {
        return 0;
    }
    return static_cast<int>(send_to_window(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                           reinterpret_cast<LPARAM>(lpString)));
}

// The terminator is not counted: for a text of five characters this gives 5, and GetWindowTextW
// needs a buffer of 6 to return it whole.
int WINAPI GetWindowTextLengthW(HWND hWnd) {
    {
        auto lock = wm().lock();
        auto w = wm().any(hWnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (w->remote) {
            return static_cast<int>(w->text.size());
        }
    }
    return static_cast<int>(send_to_window(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    if (!wm().local(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Goes through the window's procedure, which may act on the new text; DefWindowProcW is what
    // stores it and returns TRUE.
    return static_cast<BOOL>(
        send_to_window(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)));
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    bool was_disabled;
    {
        auto lock = wm().lock();
        auto w = wm().local(hWnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        was_disabled = (w->style & WS_DISABLED) != 0;
        if (bEnable) {
            w->style &= ~static_cast<DWORD>(WS_DISABLED);
        } else {
            w->style |= WS_DISABLED;
        }
        wm().publish(*w);
    }
    // No change, so no WM_ENABLE: disabling an already disabled window compares true with true and
    // returns TRUE. The return value tells whether the window was disabled before, not whether the
    // call worked.
    if (was_disabled == !bEnable) {
        return was_disabled ? TRUE : FALSE;
    }
    if (!bEnable) {
        // Runs with the lock released and before WM_ENABLE, so the window's handler runs after
        // this focus step.
        forget_focus_in(hWnd);
    }
    send_to_window(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return was_disabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    auto lock = wm().lock();
    auto w = wm().local(hWnd);
    // Looks at the window's own style only; a disabled parent does not count. An unknown handle
    // reads as not enabled.
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    auto lock = wm().lock();
    auto w = wm().local(hDlg);
    if (!w) {
        return nullptr;
    }
    // Searches direct children only, topmost first, so of two children with the same identifier
    // the upper one is returned.
    for (HWND c : w->children) {
        auto cw = wm().local(c);
        if (cw && reinterpret_cast<INT_PTR>(cw->menu) == nIDDlgItem) {
            return c;
        }
    }
    return nullptr;
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    switch (Msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Draws nothing, but BeginPaint marks the invalid area as handled; without the pair
            // the window would keep getting WM_PAINT.
            BeginPaint(hWnd, &ps);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return erase_background(hWnd, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                HWND focus = GetFocus();
                // Focus already on the window or one of its descendants stays there, so activating
                // a dialog does not take it away from a control.
                if (focus != hWnd && !IsChild(hWnd, focus))
                    SetFocus(hWnd);
            }
            return 0;
        case WM_SETTEXT: {
            auto lock = wm().lock();
            auto w = wm().local(hWnd);
            if (!w)
                return FALSE;
            auto* text = reinterpret_cast<LPCWSTR>(lParam);
            // The characters are copied, so the caller may reuse its buffer afterwards. A null
            // pointer clears the text.
            w->text = text != nullptr ? text : u"";
            wm().publish(*w);
            return TRUE;
        }
        case WM_GETTEXT: {
            auto lock = wm().lock();
            auto w = wm().local(hWnd);
            if (!w)
                return 0;
            // wParam is the buffer size in characters, terminator included.
            return copy_text(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
        }
        case WM_GETTEXTLENGTH: {
            auto lock = wm().lock();
            auto w = wm().local(hWnd);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        default:
            return 0;
    }
}

}  // extern "C"
