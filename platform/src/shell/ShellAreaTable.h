// The shell's half of the device's shared table: the work area and the
// input panel, each as the live process that told it last left it. Every
// read takes the device's lock, and so the validation that drops what a
// dead or damaged teller left.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "InputPanel.h"

namespace tess::platform {

// Whether the device has a shared table at all; without one, each
// process keeps what it was told itself.
bool shell_area_shared();

// The work area a live shell of the device set; nothing when none did.
std::optional<RECT> table_work_area();
// This process's shell sets the device's work area, or (null) takes back
// the one it set.
void table_set_work_area(const RECT* area);

struct TablePanel {
    int pid = 0;
    uint64_t window = 0;  // the panel window's handle value in process `pid`
    device::InputPanelState state;
};
// The input panel of the device's live host; nothing without one.
std::optional<TablePanel> table_panel();
// This process hosts the panel `window` in `state`; true when the device
// knew another state (or another host) before.
bool table_set_panel(HWND window, const device::InputPanelState& state);
// The host of `window` (of this process) goes away.
bool table_clear_panel(HWND window);

}  // namespace tess::platform
