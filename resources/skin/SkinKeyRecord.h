// One key of the keyboard skin: its kind, where it sits in the zoom (lens)
// keyboard and on the keyboard, and where its four faces start on the
// picture sheet. Seventeen integers, always handed on in this order. The
// record keeps these names from the skin reader to the screen: the keyboard
// draws, hit-tests and describes keys with it as it is, and derives what it
// needs beside (the zoom keyboard's half-lens margin) without changing it.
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
    // The kind number: two keys of one type look and act the same.
    int32_t type = 0;
    SkinRect zoom_rect;
    SkinRect keyboard_rect;
    // Top-left corners (P1) of the kind's keyboard normal, keyboard pressed,
    // zoom normal and zoom pressed pictures.
    SkinPoint sheet_k_n, sheet_k_p, sheet_z_n, sheet_z_p;

    std::array<int32_t, 17> values() const {
        return {type,
                zoom_rect.x,
                zoom_rect.y,
                zoom_rect.width,
                zoom_rect.height,
                keyboard_rect.x,
                keyboard_rect.y,
                keyboard_rect.width,
                keyboard_rect.height,
                sheet_k_n.x,
                sheet_k_n.y,
                sheet_k_p.x,
                sheet_k_p.y,
                sheet_z_n.x,
                sheet_z_n.y,
                sheet_z_p.x,
                sheet_z_p.y};
    }
    bool operator==(const SkinKeyRecord&) const = default;
};

// Offset of a label's box inside its key, and the box's size.
struct SkinTextArea {
    int32_t dx = 0, dy = 0, width = 0, height = 0;
    bool operator==(const SkinTextArea&) const = default;
};

}  // namespace tess
