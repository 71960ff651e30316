// The five parts of a scroll bar, in the order the bar makes them.
#pragma once

namespace tess::skin {

enum class ScrollPart {
    MinArrow = 0,
    MaxArrow = 1,
    SpaceBefore = 2,  // between the min arrow and the track: a page back
    SpaceAfter = 3,   // between the track and the max arrow: a page on
    Track = 4,
};

}  // namespace tess::skin
