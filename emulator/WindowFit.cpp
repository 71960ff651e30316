#include "emulator/WindowFit.h"

#include <algorithm>

namespace tess::emulator {

WindowPlace fit_window(int screen_width, int screen_height, int zoom,
                       const std::optional<HostArea>& host) {
    WindowPlace place;
    place.zoom = zoom > 0 ? zoom : (screen_width < 480 ? 2 : 1);
    if (!host || host->width <= 0 || host->height <= 0) {
        place.width = screen_width * place.zoom;
        place.height = screen_height * place.zoom;
        return place;
    }
    const bool explicit_zoom = zoom > 0;
    while (place.zoom > 1 &&
           (screen_width * place.zoom > host->width || screen_height * place.zoom > host->height)) {
        --place.zoom;
        // The default only tries to enlarge; a factor the user gave is
        // worth a word when it cannot be kept.
        place.reduced = place.reduced || explicit_zoom;
    }
    place.width = screen_width * place.zoom;
    place.height = screen_height * place.zoom;
    if (place.width > host->width || place.height > host->height) {
        // Shrunk to the host's area, the device's proportions kept.
        const double scale = std::min(static_cast<double>(host->width) / screen_width,
                                      static_cast<double>(host->height) / screen_height);
        place.width = std::max(1, static_cast<int>(screen_width * scale));
        place.height = std::max(1, static_cast<int>(screen_height * scale));
        place.reduced = true;
    }
    place.x = host->x + (host->width - place.width) / 2;
    place.y = host->y + (host->height - place.height) / 2;
    return place;
}

}  // namespace tess::emulator
