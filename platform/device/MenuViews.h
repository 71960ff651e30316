// What the shell's menus show, for scripts, tests and people who cannot
// see the screen: the entries of the popup menu that is open and the
// buttons of the menu bars on the screen, in screen coordinates, of this
// process and of every other process of the device (their texts cut to the
// device table's length). A popup menu waits for its choice in a loop of
// its own; with nothing to do it asks the idle handler (a script runner
// puts the next input then), and without one, on a virtual clock this
// process drives, where nothing more can come, it is cancelled. In a
// process that follows another's virtual clock it waits for the input
// that process sends.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tess::device {

struct MenuEntryView {
    std::u16string text;
    RECT rect{};
    bool enabled = true;
    bool checked = false;
    bool separator = false;
};

class MenuViews {
  public:
    // The innermost open popup's entries, this process's first, else the
    // one in front of another process's; empty when none is open.
    static std::vector<MenuEntryView> open_popup();
    // The buttons of every visible menu bar, this process's first, left to
    // right (separators left out).
    static std::vector<MenuEntryView> menu_bars();
    // The Back key pressed or released: WM_HOTKEY to the window in front,
    // of whichever process, when its visible menu bar asked for the key;
    // false when it did not.
    static bool press_back(bool down);
    // Called while a popup waits with an empty queue; false cancels the
    // popup. Empty to stop.
    static void set_idle_handler(std::function<bool()> handler);
};

}  // namespace tess::device
