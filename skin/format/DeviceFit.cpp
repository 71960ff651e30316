/*
 * Matches a skin to the screen without keeping any state: the scale is searched in a table, the
 * bar height looked up by width, and the work area computed from that height.
 */
#include "skin/format/DeviceFit.h"

namespace tess::skin {

bool suits_device(std::u16string_view letters, bool smartphone) {
    return letters.empty() || letters.find(smartphone ? u'S' : u'P') != std::u16string_view::npos;
}

int choose_scale(const std::array<Resolution, kResolutionCount>& resolutions, int width, int height,
                 bool device_suits) {
    if (!device_suits || (width == 0 && height == 0)) {
        return 1;
    }
    // 64-bit: the products of screen sizes with skin sizes read from the
    // file must not overflow.
    const long long W = width, H = height;
    // dw is a multiple of H, so width left over outweighs height. On a 480 x 640 screen a 240 x
    // 320 entry gives 240 * 640 + 320 = 153920 at scale 1 and 0 at scale 2, which wins. A (0, 0)
    // entry only equals this start value.
    long long best = (W + 1) * H;
    int scale = 1;
    for (int s = 1; s <= 2; ++s) {
        for (const Resolution& r : resolutions) {
            long long dw = (W - static_cast<long long>(r.width) * s) * H;
            long long dh = H - static_cast<long long>(r.height) * s;
            if (dw >= 0 && dh >= 0 && dw + dh < best) {
                best = dw + dh;
                scale = s;
            }
        }
    }
    return scale;
}

int top_bar_height(int screen_width, bool smartphone) {
    if (!smartphone) {
        return screen_width < 480 ? 26 : 52;
    }
    switch (screen_width) {
        case 176:
            return 20;
        case 240:
        case 320:
        case 400:
            return 27;
        case 352:
            return 40;
        case 480:
        case 640:
        case 800:
            return 54;
        default:
            return 0;
    }
}

WorkArea work_area(int screen_width, int screen_height, bool smartphone, bool full_screen) {
    int t = full_screen ? 0 : top_bar_height(screen_width, smartphone);
    // A 240 x 320 Pocket PC loses 26 at each end: y 26, height 268.
    return WorkArea{0, t, screen_width, screen_height - 2 * t};
}

}  // namespace tess::skin
