// One key of the keyboard skin: its kind, where it sits in the lens keyboard
// and on the keyboard, and where its four faces start on the picture sheet.
// Seventeen integers, always handed on in this order.
#pragma once

#include <array>
#include <cstdint>

namespace tess {

struct SkinRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SkinRect&) const = default;
};

struct SkinPoint {
    int32_t x = 0, y = 0;
    bool operator==(const SkinPoint&) const = default;
};

struct SkinKeyRecord {
    int32_t kind = 0;
    SkinRect lens;
    SkinRect keyboard;
    // Top-left corners (P1) of the kind's keyboard normal, keyboard pressed,
    // lens normal and lens pressed pictures.
    SkinPoint keyboard_normal, keyboard_pressed, lens_normal, lens_pressed;

    std::array<int32_t, 17> values() const {
        return {kind,
                lens.x,
                lens.y,
                lens.width,
                lens.height,
                keyboard.x,
                keyboard.y,
                keyboard.width,
                keyboard.height,
                keyboard_normal.x,
                keyboard_normal.y,
                keyboard_pressed.x,
                keyboard_pressed.y,
                lens_normal.x,
                lens_normal.y,
                lens_pressed.x,
                lens_pressed.y};
    }
    bool operator==(const SkinKeyRecord&) const = default;
};

// Offset of a label's box inside its key, and the box's size.
struct SkinTextArea {
    int32_t dx = 0, dy = 0, width = 0, height = 0;
    bool operator==(const SkinTextArea&) const = default;
};

// A key's place in the key rows: row from the top, position from the left.
struct SkinKeyPlace {
    int32_t row = 0, position = 0;
    bool operator==(const SkinKeyPlace&) const = default;
};

}  // namespace tess
