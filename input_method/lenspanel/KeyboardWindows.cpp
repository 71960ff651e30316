/*
 * Creates and destroys the keyboard window and its lens, and routes their messages to the one
 * MyKeyboard held in the server state. createKeyboardWindow makes the lens as well and hands both
 * windows to the keyboard through reInit. The window procedures look the keyboard up anew for each
 * message and do without it while it is null. Pen moves pass through the filter, whereas presses
 * and lifts arrive raw.
 */
#include "input_method/lenspanel/KeyboardWindows.h"

#include "common/log/Log.h"
#include "input_method/MyKeyboard.h"
#include "input_method/lenspanel/ServerState.h"

namespace tess::lenspanel {

namespace {

bool registerClass(const char16_t* name, WNDPROC procedure) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = module_instance();
    wc.lpszClassName = name;
    // Registering a name twice in one module fails, so destroyKeyboardWindows has to unregister
    // both classes before the windows can be created again.
    return RegisterClassW(&wc) != 0;
}

// The pen's point in client coordinates: x is the low word taken as
// signed, y the rest shifted arithmetically, so points left of or above
// the window (the pen is captured) come out negative.
POINT penPoint(LPARAM lparam) {
    // For example, 0xFFF60005 gives x 5 and y -10.
    return {static_cast<SHORT>(LOWORD(lparam)), static_cast<LONG>(lparam) >> 16};
}

}  // namespace

HWND createKeyboardWindow(HWND panel) {
    get_log().write(u"(CreateIMWindow)\n");
    ServerState& s = server();
    if (!registerClass(kKeyboardClass, keyboardWindowProc)) {
        return nullptr;
    }
    HWND window =
        CreateWindowExW(0, kKeyboardClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, s.kb_w, s.kb_h, panel,
                        reinterpret_cast<HMENU>(kKeyboardWindowId), module_instance(), nullptr);
    if (!IsWindow(window)) {
        MessageBoxW(nullptr, u"cannot create window1", nullptr, MB_OK);
        return nullptr;
    }
    s.lens_window = createLensWindow(window);
    // The lens has to exist by now, since reInit takes both window handles.
    if (s.keyboard != nullptr && s.skin != nullptr && s.layout != nullptr) {
        s.keyboard->reInit(window, s.lens_window, *s.skin, *s.layout);
    }
    ShowWindow(s.lens_window, SW_HIDE);
    return window;
}

HWND createLensWindow(HWND keyboard_window) {
    ServerState& s = server();
    if (!registerClass(kLensClass, lensWindowProc)) {
        return nullptr;
    }
    RECT at{};
    // Without a keyboard or skin the rectangle stays all zero and the lens is created with no
    // size.
    if (s.keyboard != nullptr && s.skin != nullptr) {
        at = s.keyboard->lensPosition(*s.skin);
    }
    HWND lens = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kLensClass, nullptr, WS_CHILD,
                                at.left, at.top, at.right - at.left, at.bottom - at.top,
                                keyboard_window, nullptr, module_instance(), nullptr);
    if (!IsWindow(lens)) {
        MessageBoxW(nullptr, u"cannot create lens window", nullptr, MB_OK);
        return nullptr;
    }
    get_log().write(u"\n ").write(s.kb_w).write(u" ").write(s.kb_h).write(u"\n ");
    get_log()
        .write(at.left)
        .write(u" ")
        .write(at.top)
        .write(u" ")
        .write(at.right)
        .write(u" ")
        .write(at.bottom)
        .write(u"\n");
    SetFocus(lens);
    // Without a parent the window stands at the same numbers, now read as
    // screen coordinates.
    SetParent(lens, nullptr);
    return lens;
}

void destroyKeyboardWindows(HWND lens_window, HWND keyboard_window) {
    ServerState& s = server();
    DestroyWindow(lens_window);
    DestroyWindow(keyboard_window);
    // Cleared only if it is still this lens, so the handle of another one is kept.
    if (s.lens_window == lens_window) {
        s.lens_window = nullptr;
    }
    // A class can be unregistered only after its windows are gone, hence the order.
    UnregisterClassW(kLensClass, module_instance());
    UnregisterClassW(kKeyboardClass, module_instance());
}

LRESULT CALLBACK keyboardWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    input_method::MyKeyboard* keyboard = server().keyboard;
    if (keyboard != nullptr) {
        switch (message) {
            case WM_PAINT:
                keyboard->paintKeyboard(window);
                break;
            case WM_MOUSEMOVE: {
                const POINT p = keyboard->filterPen(penPoint(lparam));
                keyboard->onPenMove(p.x, p.y);
                break;
            }
            case WM_LBUTTONDOWN: {
                const POINT p = penPoint(lparam);
                // The filter is reset to the press point first, so the first moves are not
                // averaged with points of the previous stroke.
                keyboard->resetPenFilter(p);
                // With the capture, moves and the lift still arrive here when the pen leaves the
                // window; it is released after onPenUp.
                SetCapture(window);
                keyboard->onPenDown(p.x, p.y);
                break;
            }
            case WM_LBUTTONUP: {
                const POINT p = penPoint(lparam);
                keyboard->onPenUp(p.x, p.y);
                ReleaseCapture();
                break;
            }
            default:
                break;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK lensWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    input_method::MyKeyboard* keyboard = server().keyboard;
    if (message == WM_PAINT && keyboard != nullptr) {
        keyboard->paintLens(window);
    }
    // WM_PAINT goes on even after paintLens: when that returned early, the default handling
    // validates the window, which would otherwise be sent WM_PAINT again and again.
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace tess::lenspanel
