// What the shell does with the input panel preference of the window in
// front (SHSipPreference): a window that newly asks for the panel up shows
// it, one that newly asks for it down hides it. Only a change counts, so a
// panel the user showed or hid by hand stays so while the window's wish
// stays the same, and a window brought back in front does not undo it.
#pragma once

#include <windows.h>

#include <map>
#include <optional>

namespace tess::emulator {

class PanelPreferences {
  public:
    // The window in front asks for `preference` (none when it asked
    // nothing): true to show the panel, false to hide it, nothing to leave
    // it as it is.
    std::optional<bool> follow(HWND front, std::optional<SIPSTATE> preference);

  private:
    std::map<HWND, std::optional<SIPSTATE>> seen_;
};

}  // namespace tess::emulator
