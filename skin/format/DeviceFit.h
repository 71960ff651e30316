// How a skin fits the device it runs on: the device letters of a skin or a
// form, the skin's scale from its resolution table, and the work area that
// forms are sized for.
#pragma once

#include <array>
#include <string_view>

#include "skin/format/SkinBlob.h"

namespace tess::skin {

// An empty text suits every device; otherwise a Smartphone needs "S" and a
// Pocket PC needs "P".
bool suits_device(std::u16string_view letters, bool smartphone);

// 1 or 2: the scale whose resolution entry leaves the least width, then the
// least height, of a W x H screen; the first such entry wins a tie and (0, 0)
// never wins. A skin that does not suit the device, or an unknown screen
// size, stays at 1.
int choose_scale(const std::array<Resolution, kResolutionCount>& resolutions, int width, int height,
                 bool device_suits);

struct WorkArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The top bar's height for a screen width, by device class.
int top_bar_height(int screen_width, bool smartphone);

// The screen minus a top and a bottom bar of the top bar's height (none in
// full-screen mode).
WorkArea work_area(int screen_width, int screen_height, bool smartphone, bool full_screen);

}  // namespace tess::skin
