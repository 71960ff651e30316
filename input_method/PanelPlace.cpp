#include "input_method/PanelPlace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tess::input_method {

namespace {

// Sizes come from the skin file: the sums are taken in 64 bits and brought
// back into the rectangle's range instead of wrapping round.
LONG clamped(int64_t v) {
    return static_cast<LONG>(
        std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

RECT centredAbove(SIZE screen, int64_t bottom, SIZE size) {
    const int64_t left = (int64_t{screen.cx} - size.cx) / 2;
    const int64_t top = bottom - size.cy;
    return {clamped(left), clamped(top), clamped(left + size.cx), clamped(top + size.cy)};
}

}  // namespace

RECT panelRect(SIZE screen, int f, SIZE keyboard) {
    return centredAbove(screen, int64_t{screen.cy} - bottomBarHeight(f), keyboard);
}

RECT lensRect(SIZE screen, int f, int keyboard_height, SIZE lens) {
    return centredAbove(screen, int64_t{screen.cy} - bottomBarHeight(f) - keyboard_height, lens);
}

}  // namespace tess::input_method
