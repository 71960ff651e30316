/*
 * Routes messages of subclassed windows through one map keyed by window handle. Attaching stores
 * the handler beside the window's current procedure and installs the router; detaching reverses
 * this. The router works from its own copy of the entry.
 */
#include "skin/forms/WindowMap.h"

#include <map>

namespace tess::skin {

namespace {

struct Entry {
    WindowHandler* handler;
    WNDPROC previous;
};

std::map<HWND, Entry>& entries() {
    static std::map<HWND, Entry> map;
    return map;
}

}  // namespace

bool WindowMap::attach(HWND hwnd, WindowHandler* handler) {
    // A second attach is refused, since it would remember the router as the previous procedure and
    // lose the real one.
    if (!IsWindow(hwnd) || handler == nullptr || entries().contains(hwnd)) {
        return false;
    }
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWL_WNDPROC));
    // Entered before the swap, so the router finds the handler from its first message on.
    entries()[hwnd] = Entry{handler, previous};
    SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowMap::router));
    return true;
}

void WindowMap::detach(HWND hwnd) {
    auto it = entries().find(hwnd);
    if (it == entries().end()) {
        return;
    }
    // A destroyed window has no procedure to restore, but its entry must still go, as Windows may
    // reuse the handle.
    if (IsWindow(hwnd)) {
        SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
    }
    entries().erase(it);
}

WindowHandler* WindowMap::find(HWND hwnd) {
    auto it = entries().find(hwnd);
    return it != entries().end() ? it->second.handler : nullptr;
}

LRESULT CALLBACK WindowMap::router(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = entries().find(hwnd);
    if (it == entries().end()) {
        return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
    // Copied: the handler may detach the window.
    Entry entry = it->second;
    bool default_processing = true;
    LRESULT result = entry.handler->handle_message(hwnd, msg, wparam, lparam, default_processing);
    if (!default_processing) {
        return result;
    }
    if (entry.previous != nullptr && entry.previous != &WindowMap::router) {
        return CallWindowProcW(entry.previous, hwnd, msg, wparam, lparam);
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace tess::skin
