// The device in a window: the screen enlarged by a whole factor and placed
// wholly on the host's screen (see WindowFit.h), the mouse as the stylus,
// the host keyboard as the device's keys, and the device's message boxes
// drawn over its screen until a tap on a button of the box dismisses them.
// Runs on the real clock until the window is closed.
#pragma once

#include <string>

#include "emulator/Emulator.h"

namespace tess::emulator {

class SdlFrontEnd {
  public:
    // Keeps the device's message boxes from now on for the window to show;
    // called before the device starts, so that none of its start is lost.
    static void collect_message_boxes();

    // `zoom` is the factor asked for, 0 for the default.
    SdlFrontEnd(Emulator& emulator, int zoom);
    // 0 when the window was closed; 1 when no window could be opened
    // (`error()` says why).
    int run();
    const std::string& error() const { return error_; }

  private:
    Emulator& emulator_;
    int zoom_;
    std::string error_;
};

}  // namespace tess::emulator
