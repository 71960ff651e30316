/*
 * Keeps one bounding box over added rectangles, so gaps between them are redrawn too.
 */
#include "skin/forms/DirtyRect.h"

#include <algorithm>

namespace tess::skin {

void DirtyRect::add(POINT origin, SIZE size) {
    if (empty()) {
        origin_ = origin;
        size_ = size;
        return;
    }
    // (0,0) 10x10 joined with (20,5) 10x10 gives (0,0) 30x15.
    LONG left = std::min(origin_.x, origin.x);
    LONG top = std::min(origin_.y, origin.y);
    LONG right = std::max(origin_.x + size_.cx, origin.x + size.cx);
    LONG bottom = std::max(origin_.y + size_.cy, origin.y + size.cy);
    origin_ = {left, top};
    size_ = {right - left, bottom - top};
}

}  // namespace tess::skin
