// The device's input panel: kept in the device's shared table, so that every
// process answers from what the host told; kept in the process itself only
// when the device has no shared memory.
#include "InputPanel.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "Device.h"
#include "ShellAreaTable.h"
#include "SipParameters.h"
#include "windows/RemoteWindows.h"
#include "windows/SystemInfo.h"

using tess::device::InputPanelState;

namespace {

// The panel as this process's host told it, for a device without shared
// memory.
struct Local {
    std::mutex mutex;
    HWND window = nullptr;
    InputPanelState state;
    std::filesystem::path root;  // the device it was told on; empty: none
};

Local& local() {
    static Local* l = new Local;
    return *l;
}

bool same(const InputPanelState& a, const InputPanelState& b) {
    return a.shown == b.shown && a.panel.left == b.panel.left && a.panel.top == b.panel.top &&
           a.panel.right == b.panel.right && a.panel.bottom == b.panel.bottom;
}

// The host's panel window as this process reaches it: itself here, its
// stand-in for another process; null when there is no host.
struct HostWindow {
    HWND window = nullptr;
    bool remote = false;
};

HostWindow host_window() {
    if (auto p = tess::platform::table_panel()) {
        if (p->pid == ::getpid())
            return {reinterpret_cast<HWND>(static_cast<uintptr_t>(p->window)), false};
        return {tess::platform::remote_stand_in(p->pid, p->window), true};
    }
    if (tess::platform::shell_area_shared())
        return {};
    Local& l = local();
    std::lock_guard lock(l.mutex);
    return {l.root == tess::device::Device::root() ? l.window : nullptr, false};
}

}  // namespace

namespace tess::device {

void InputPanel::publish(HWND panel_window, const InputPanelState& state) {
    bool changed = false;
    {
        Local& l = local();
        std::lock_guard lock(l.mutex);
        changed = l.window != panel_window || l.root != Device::root() || !same(l.state, state);
        l.window = panel_window;
        l.state = state;
        l.root = Device::root();
    }
    if (platform::shell_area_shared())
        changed = platform::table_set_panel(panel_window, state);
    // Every form placed by the visible desktop places itself again.
    if (changed)
        SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
}

void InputPanel::withdraw(HWND panel_window) {
    bool removed = false;
    {
        Local& l = local();
        std::lock_guard lock(l.mutex);
        if (l.window == panel_window) {
            removed = !l.root.empty();
            l.window = nullptr;
            l.state = {};
            l.root.clear();
        }
    }
    if (platform::table_clear_panel(panel_window))
        removed = true;
    // Forms placed above the panel take back the room it leaves.
    if (removed)
        SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
}

std::optional<InputPanelState> InputPanel::current() {
    if (platform::shell_area_shared()) {
        if (auto p = platform::table_panel())
            return p->state;
        return std::nullopt;
    }
    Local& l = local();
    std::lock_guard lock(l.mutex);
    if (l.root.empty() || l.root != Device::root())
        return std::nullopt;
    return l.state;
}

SIPINFO InputPanel::info_for(const InputPanelState& state) {
    SIPINFO info{};
    info.cbSize = sizeof info;
    info.fdwFlags = (state.shown ? SIPF_ON : SIPF_OFF) | SIPF_DOCKED;
    info.rcVisibleDesktop = platform::work_area();
    if (state.shown) {
        RECT& v = info.rcVisibleDesktop;
        v.bottom = std::max(v.top, std::min(v.bottom, state.panel.top));
    }
    info.rcSipRect = state.panel;
    return info;
}

}  // namespace tess::device

namespace tess::platform {

BOOL sip_get_info(SIPINFO* info) {
    if (info == nullptr || info->cbSize < sizeof(SIPINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::optional<InputPanelState> state = device::InputPanel::current();
    if (!state) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *info = device::InputPanel::info_for(*state);
    return TRUE;
}

BOOL sip_set_info(const SIPINFO* info) {
    if (info == nullptr || info->cbSize < sizeof(SIPINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HostWindow host = host_window();
    if (host.window == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const WPARAM show = (info->fdwFlags & SIPF_ON) != 0 ? 1 : 0;
    // A host in another process is asked without waiting: what it does
    // tells every window of the device again, this one's too, and the
    // asker may be a window that host is waiting for.
    if (host.remote)
        return PostMessageW(host.window, device::kInputPanelRequest, show, 0);
    return SendMessageW(host.window, device::kInputPanelRequest, show, 0) != 0 ? TRUE : FALSE;
}

void republish_input_panel() {
    HWND window = nullptr;
    InputPanelState state;
    {
        Local& l = local();
        std::lock_guard lock(l.mutex);
        if (l.window == nullptr || l.root != device::Device::root())
            return;
        window = l.window;
        state = l.state;
    }
    if (!shell_area_shared())
        return;
    // A host of another process that told since has the panel now.
    std::optional<TablePanel> told = table_panel();
    if (told && told->pid != ::getpid())
        return;
    if (!told || told->window != reinterpret_cast<uintptr_t>(window) || !same(told->state, state))
        device::InputPanel::publish(window, state);
}

}  // namespace tess::platform
