// The picture text of the keyboard skin: four points as eight integers, a
// word whose first letter says stretch ("s" or "S", or no word at all) or
// tile, and the rest of the text as the image name, e.g.
// "0 0 4 4 20 20 24 24 s keys". Coordinates come out multiplied by the scale.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

namespace tess {

struct PictureText {
    std::array<POINT, 4> points{};  // P1, P2, P3, P4
    bool stretch = true;
    std::u16string name;
};

// Nothing when the text does not start with eight integers.
std::optional<PictureText> parse_picture_text(std::u16string_view text, int scale);

}  // namespace tess
