/*
 * Reads and writes the work area and the input panel in the device's shared table, each stamped
 * with the pid of the process that set it. A pid of 0 marks a record as empty, so readers test it
 * before they use the rest. Setting replaces what another process left, while clearing works only
 * for the owner. Writers let go of the device's lock before they notify.
 */
#include "ShellAreaTable.h"

#include <unistd.h>

#include <algorithm>

#include "SharedDevice.h"
#include "windows/TableValues.h"

namespace tess::platform {

namespace {

using device::SharedDevice;
namespace shared = device::shared;

bool same(const shared::Rect& a, const shared::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool shell_area_shared() {
    return SharedDevice::current() != nullptr;
}

std::optional<RECT> table_work_area() {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    auto g = device->lock();
    const shared::ShellArea& a = g->shell_area;
    if (a.work_area_pid == 0)
        return std::nullopt;
    return from_table(a.work_area);
}

void table_set_work_area(const RECT* area) {
    auto device = SharedDevice::current();
    if (!device)
        return;
    {
        auto g = device->lock();
        shared::ShellArea& a = g->shell_area;
        if (area != nullptr) {
            a.work_area_pid = ::getpid();
            a.work_area = to_table(*area);
        } else if (a.work_area_pid == ::getpid()) {
            // Only the process that set the area can take it back; a null from another one leaves
            // the record as it is.
            a.work_area_pid = 0;
            a.work_area = {};
        }
    }
    device->notify();
}

std::optional<TablePanel> table_panel() {
    auto device = SharedDevice::current();
    if (!device)
        return std::nullopt;
    auto g = device->lock();
    const shared::ShellArea& a = g->shell_area;
    if (a.panel_pid == 0)
        return std::nullopt;
    TablePanel p;
    p.pid = a.panel_pid;
    p.window = a.panel_window;
    p.state.shown = a.panel_shown == 1;
    p.state.panel = from_table(a.panel);
    return p;
}

bool table_set_panel(HWND window, const device::InputPanelState& state) {
    auto device = SharedDevice::current();
    if (!device)
        return false;
    bool changed = false;
    {
        auto g = device->lock();
        shared::ShellArea& a = g->shell_area;
        const shared::Rect panel = to_table(state.panel);
        const uint32_t shown = state.shown ? 1 : 0;
        // This must come before the fields are overwritten. A new host counts as a change even
        // with an equal state, while repeating the same call returns false and notifies nobody.
        changed = a.panel_pid != ::getpid() || a.panel_window != handle_value(window) ||
                  a.panel_shown != shown || !same(a.panel, panel);
        a.panel_pid = ::getpid();
        a.panel_window = handle_value(window);
        a.panel_shown = shown;
        a.panel = panel;
    }
    if (changed)
        device->notify();
    return changed;
}

bool table_clear_panel(HWND window) {
    auto device = SharedDevice::current();
    if (!device)
        return false;
    {
        auto g = device->lock();
        shared::ShellArea& a = g->shell_area;
        // A host that was replaced by another process or window must not wipe its successor's
        // record.
        if (a.panel_pid != ::getpid() || a.panel_window != handle_value(window))
            return false;
        a.panel_pid = 0;
        a.panel_shown = 0;
        a.panel_window = 0;
        a.panel = {};
    }
    device->notify();
    return true;
}

}  // namespace tess::platform
