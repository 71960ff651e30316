// The device's one stack of top-level windows, shared by its processes:
// every process mirrors its own top-level windows into the device's table
// (rectangle, styles with the band and visibility, owner, class name,
// title), in one front-to-back order across processes. Clipping, hit tests
// and enumeration read it, so a window is covered by the windows of every
// process above it; what a change uncovers is handed to every process as
// damage.
//
// Functions marked "locked" expect the window manager's lock; the device's
// lock is always taken after it, never before.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "Window.h"

namespace tess::platform {

struct TableWindow {
    int pid = 0;
    uint64_t handle = 0;
    uint64_t owner = 0;
    RECT rect{};
    DWORD style = 0;
    DWORD ex_style = 0;
    std::u16string class_name;
    std::u16string title;
    device::ShellRequests shell;
    bool visible() const { return (style & WS_VISIBLE) != 0; }
};

// locked: puts the top-level window `w` in the stack: at the front of its
// band (HWND_TOP), at its back (HWND_BOTTOM), or just behind the local
// window `after`, keeping its place among the others' windows.
void table_place(const Window& w, HWND after);
// locked: rewrites what the table says of `w` (placement stays).
void table_update(const Window& w);
void table_remove(HWND hwnd);

// Every top-level window of the device, front to back; nothing when the
// device has no shared memory.
std::optional<std::vector<TableWindow>> table_windows();
// The screen rectangles of the visible windows in front of the local
// top-level window `hwnd`, of any process; nothing when it is not in the
// table.
std::optional<std::vector<RECT>> table_rects_above(HWND hwnd);
// The front visible window at a screen point; nothing when the device has
// no shared memory, an empty entry (pid 0) when no window is there.
std::optional<TableWindow> table_window_at(POINT screen);
// Where the pen may go at a screen point: the process holding the capture
// (0 for none) and the front visible window there (pid 0 when there is
// none); nothing without shared memory.
struct PenTarget {
    int capture_pid = 0;
    TableWindow window;
};
std::optional<PenTarget> table_pen_target(POINT screen);
// Whether the table holds the window `handle` of process `pid`.
bool table_has(int pid, uint64_t handle);

// The device's active window, (0, 0) for none; nothing when the device
// has no shared memory.
struct TableOwner {
    int pid = 0;
    uint64_t handle = 0;
};
std::optional<TableOwner> table_active();
// The local top-level window `top` became the active one; the process that
// had the activation is told it lost it.
void table_set_active(HWND top);
// This process holds the pen capture, or no longer does.
void table_set_capture(bool held);

// Tells every other process of the device that a window here changed what
// it asks of the shell.
void table_post_shell_change();

// Hands `screen` as damage to every other process of the device.
void table_post_damage(const RECT& screen);

// Starts taking part in the device: claims this process's slot and starts
// the watcher that repaints damage and notices a lost activation.
void join_device();

}  // namespace tess::platform
