// Where the device's window goes on the host's screen and how large it is:
// the device screen enlarged by a whole factor (the one asked for, or 2 for
// screens under 480 pixels wide), made smaller until it fits the host's
// usable area, and shrunk below its own size only when even that does not
// fit; centred in that area, so that no part of the device lies off the
// host's screen.
#pragma once

#include <optional>

namespace tess::emulator {

struct HostArea {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    int zoom = 1;  // the whole factor used; 1 also when shrunk below it
    // True when the factor asked for (or the screen's own size) did not fit.
    bool reduced = false;
};

// `zoom` 0 asks for the default; `host` unknown leaves the size as asked,
// centred by the host.
WindowPlace fit_window(int screen_width, int screen_height, int zoom,
                       const std::optional<HostArea>& host);

}  // namespace tess::emulator
