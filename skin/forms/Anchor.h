// How a control follows its container when the container's size differs
// from the size the skin was drawn for: per axis one of five modes, named
// in the skin by "AnchorX" and "AnchorY".
#pragma once

#include <string>

namespace tess::skin {

enum class Anchor {
    MinSide = 0,   // the distance to the left/top edge and the length stay
    BothSide = 1,  // both distances stay; the length grows with the container
    MaxSide = 2,   // the distance to the right/bottom edge and the length stay
    Ratio = 3,     // position and length scale with the container
    Center = 4,    // the centre scales with the container; the length stays
};

// The mode a skin text names, matched exactly ("ratio" is no name); any
// other text, or none, is MinSide.
Anchor anchor_from_text(const std::u16string& text);

struct AxisPlacement {
    int position = 0;
    int length = 0;
};

// One axis of a control anchored in its container: origin O and current
// length L of the container, design length D, skin position p and skin
// length n of the control. Integer division truncates toward zero; with
// D = 0 the scaling modes place as MinSide does.
AxisPlacement anchor_axis(Anchor mode, int origin, int length, int design, int position,
                          int skin_length);

}  // namespace tess::skin
