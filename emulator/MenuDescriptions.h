// The shell's menus as scripts see them: the buttons of the menu bars (or
// the two soft keys) and, while one is open, the entries of the popup
// menu, in screen coordinates, for the script commands `describe` and
// `tap-menu`.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/device/MenuViews.h"

#include "tools/json/JsonLine.h"

namespace tess::emulator {

// Adds "menu_bar":[{"text","rect","enabled"}...] and, while a popup is
// open, "popup":[{"text","rect","enabled","checked","separator"}...]. The
// menu bar lists the programs' bars on the screen, then `shell_entries`,
// what the shell's own bar shows of itself.
void describe_menus(json::Json& out, const std::vector<device::MenuEntryView>& shell_entries);

// The centre of the open popup's entry, else of the bar button, soft key or
// shell's entry, whose text is `text` (UTF-8); nothing when there is none.
std::optional<POINT> menu_entry_centre(const std::string& text,
                                       const std::vector<device::MenuEntryView>& shell_entries);

}  // namespace tess::emulator
