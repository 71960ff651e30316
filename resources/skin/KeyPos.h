// A key's place in the key rows: (row, column), row 0 at the top, column 0
// at the left; (-1, -1) when there is no key. The skin records where its
// kinds' keys are with it, and the keyboard finds, draws and describes keys
// by it.
#pragma once

#include <cstdint>

namespace tess {

struct KeyPos {
    int32_t row = -1;
    int32_t column = -1;

    static constexpr KeyPos none() { return {-1, -1}; }
    constexpr bool isNone() const { return row == -1 && column == -1; }
    constexpr bool operator==(const KeyPos&) const = default;
};

}  // namespace tess
