// The area of a form window still to redraw: the bounding box of every
// rectangle added since the last paint; size (0, 0) means clean.
#pragma once

#include <windows.h>

namespace tess::skin {

class DirtyRect {
  public:
    // An empty area becomes `origin, size`; otherwise the bounding box of both.
    void add(POINT origin, SIZE size);
    void clear() { origin_ = {0, 0}, size_ = {0, 0}; }
    bool empty() const { return size_.cx == 0 && size_.cy == 0; }

    POINT origin() const { return origin_; }
    SIZE size() const { return size_; }
    RECT rect() const { return {origin_.x, origin_.y, origin_.x + size_.cx, origin_.y + size_.cy}; }

  private:
    POINT origin_{0, 0};
    SIZE size_{0, 0};
};

}  // namespace tess::skin
