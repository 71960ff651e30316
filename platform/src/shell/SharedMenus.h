// The menus of this process in the device's table, and those of the other
// processes out of it, so that a script or a test sees and taps the soft
// keys and popup menus of any program on the device's screen. Each process
// keeps the entries of its own bar and popup windows, in the windows'
// client coordinates; a reader places them by where their window is and
// leaves out what is not shown.
#pragma once

#include <windows.h>

#include <vector>

#include "MenuViews.h"
#include "SharedLayout.h"

namespace tess::platform {

// Replaces what the device's table holds of the local menu window `window`
// by `entries` (rectangles in its client coordinates); none withdraws it.
// Entries beyond the table's room are left out, texts cut to its length.
void share_menu(HWND window, device::shared::MenuKind kind,
                const std::vector<device::MenuEntryView>& entries);

// The entries of `kind` of every visible window of the other processes,
// one list per window, front window first, in screen coordinates.
std::vector<std::vector<device::MenuEntryView>> others_menus(device::shared::MenuKind kind);

}  // namespace tess::platform
