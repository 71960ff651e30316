// The look that every picture of the house shares, the keyboard's sheet and
// the settings program's skins alike: one palette and one corner radius, so
// that the settings forms look like the keyboard they configure.
#pragma once

#include "tools/artgen/Canvas.h"

namespace tess::artgen {

// Labels are drawn by the keyboard in RGB(53, 72, 97) on normal faces and in
// white on pressed ones and on the layout key (in the lens in near-black
// RGB(0, 2, 8) and white, see the lens palette), so normal faces are light, the
// layout key is dark and every pressed face is one strong blue that tells the
// pressed key at a glance. No face holds pure black: the lens treats black
// as "nothing drawn" and shows the screen through it.
struct Palette {
    Rgb gutter, character, function, layout, pressed, shadow, ink, pressed_ink, space_mark;
};

constexpr Palette kKeyboardPalette{
    .gutter{210, 215, 222},
    .character{253, 253, 254},
    .function{172, 181, 194},
    .layout{88, 104, 128},
    .pressed{40, 108, 224},
    .shadow{140, 150, 164},
    .ink{53, 72, 97},
    .pressed_ink{255, 255, 255},
    .space_mark{158, 168, 182},
};

// Corner radius of every face, in design pixels (times the scale).
constexpr double kCornerRadius = 3;

}  // namespace tess::artgen
