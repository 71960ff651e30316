// Rectangle arithmetic shared by clipping, regions and drawing: right and
// bottom edges are exclusive, an empty rectangle covers nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win/types.h"

namespace tess::platform::gdi {

// Coordinates a program hands in are kept within ±2^27, as the device's
// GDI keeps them, so that sums of a coordinate, a size and an origin never
// overflow.
constexpr int64_t kCoordinateLimit = int64_t{1} << 27;

inline LONG clamp_coord(int64_t v) {
    return static_cast<LONG>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

inline RECT clamped(const RECT& r) {
    return RECT{clamp_coord(r.left), clamp_coord(r.top), clamp_coord(r.right),
                clamp_coord(r.bottom)};
}

inline bool is_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

inline RECT offset(const RECT& r, LONG dx, LONG dy) {
    return RECT{clamp_coord(int64_t{r.left} + dx), clamp_coord(int64_t{r.top} + dy),
                clamp_coord(int64_t{r.right} + dx), clamp_coord(int64_t{r.bottom} + dy)};
}

inline RECT normalised(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

// Pairwise intersections of two sets of disjoint rectangles: again disjoint.
inline std::vector<RECT> intersect(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> out;
    for (const RECT& x : a) {
        for (const RECT& y : b) {
            RECT r = intersect(x, y);
            if (!is_empty(r)) {
                out.push_back(r);
            }
        }
    }
    return out;
}

inline RECT bounds(const std::vector<RECT>& rects) {
    if (rects.empty()) {
        return RECT{0, 0, 0, 0};
    }
    RECT b = rects.front();
    for (const RECT& r : rects) {
        b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                 std::max(b.bottom, r.bottom)};
    }
    return b;
}

}  // namespace tess::platform::gdi
