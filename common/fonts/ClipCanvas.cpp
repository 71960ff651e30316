/*
 * Keeps the device context's clip equal to the top of a stack of absolute rectangles, reapplying
 * it after each push or pop.
 */
#include "common/fonts/ClipCanvas.h"

#include <algorithm>

namespace tess {

ClipCanvas::ClipCanvas(HDC dc, POINT origin, SIZE size) : dc_(dc) {
    stack_.push_back(RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
    apply();
}

void ClipCanvas::pushClip(POINT origin, SIZE size) {
    const RECT& top = stack_.back();
    RECT r{std::max(origin.x, top.left), std::max(origin.y, top.top),
           std::min(origin.x + size.cx, top.right), std::min(origin.y + size.cy, top.bottom)};
    if (r.right < r.left || r.bottom < r.top) {
        r.right = r.left;
        r.bottom = r.top;
    }
    stack_.push_back(r);
    apply();
}

void ClipCanvas::popClip() {
    if (stack_.size() > 1) {
        stack_.pop_back();
    }
    apply();
}

void ClipCanvas::apply() const {
    const RECT& r = stack_.back();
    // Intersection can only shrink a region, so the old one is dropped first; otherwise a pop
    // could not widen the clip again.
    SelectClipRgn(dc_, nullptr);
    IntersectClipRect(dc_, r.left, r.top, r.right, r.bottom);
}

}  // namespace tess
