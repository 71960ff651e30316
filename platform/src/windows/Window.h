// One window as the window manager keeps it. Every field is guarded by the
// window manager's lock; window procedures are always called without it.
//
// A window of another process of the device is a window too: a local
// stand-in that carries what enumeration learnt about it (class name, text,
// visibility) and the address to reach it, so that class-name checks,
// WM_COPYDATA and SetForegroundWindow work on it through the same handles.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../HandleTable.h"
#include "ShellState.h"

namespace tess::platform {

class ThreadQueue;
struct WindowClass;

struct RemoteWindow {
    int pid = 0;
    uint64_t handle = 0;  // the window's handle value inside its own process
};

struct Window : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Window;
    Window() : HandleObject(kKind) {}

    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> window_class;
    std::u16string class_name;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    std::u16string text;
    // The window rectangle, in the parent's client coordinates (screen
    // coordinates for a top-level window).
    RECT rect{};
    HWND parent = nullptr;       // set for child windows only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // z-order, topmost first
    HMENU menu = nullptr;        // a child's identifier
    HINSTANCE instance = nullptr;
    LONG_PTR user_data = 0;
    std::shared_ptr<ThreadQueue> queue;

    // Painting bookkeeping: the bounding box of what is invalid, client
    // coordinates.
    bool has_update = false;
    bool update_erase = false;
    RECT update{};

    bool destroying = false;
    std::optional<RemoteWindow> remote;
    // What a top-level window asks of the shell, mirrored in the device's
    // table for the shell of another process.
    device::ShellRequests shell;
};

}  // namespace tess::platform
