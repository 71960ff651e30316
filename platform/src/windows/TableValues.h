// Values as the device's shared table keeps them: a window's handle as a
// number of its process, and rectangles inside the coordinates the table
// accepts, never inside out.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "SharedLayout.h"

namespace tess::platform {

inline uint64_t handle_value(HWND hwnd) {
    return reinterpret_cast<uintptr_t>(hwnd);
}

inline device::shared::Rect to_table(const RECT& r) {
    namespace shared = device::shared;
    auto clamp = [](LONG v) {
        return static_cast<int32_t>(
            std::clamp<LONG>(v, -shared::kMaxCoordinate, shared::kMaxCoordinate));
    };
    shared::Rect t{clamp(r.left), clamp(r.top), clamp(r.right), clamp(r.bottom)};
    t.right = std::max(t.right, t.left);
    t.bottom = std::max(t.bottom, t.top);
    return t;
}

inline RECT from_table(const device::shared::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace tess::platform
