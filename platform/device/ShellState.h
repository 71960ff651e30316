// What the shell keeps for its windows: the title-bar OK button, the input
// panel preference and the full-screen flags each window asked for. The
// emulator's bars show them and hear of every change; tests ask them.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace tess::device {

struct ShellRequests {
    bool done_button = false;
    std::optional<SIPSTATE> sip_preference;
    bool taskbar_hidden = false;
    bool sip_button_hidden = false;
    bool start_icon_hidden = false;
};

class ShellState {
  public:
    // What `window` asked for; all clear for a window that asked nothing.
    static ShellRequests of(HWND window);
    // Called after every change, with the window that asked, or with null
    // (on a thread of the platform) when a window of another process of the
    // device changed its requests or the foreground window moved, here or
    // elsewhere; empty to stop.
    static void set_listener(std::function<void(HWND)> listener);
};

}  // namespace tess::device
