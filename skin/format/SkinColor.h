// A skin colour: c0 red, c1 green, c2 blue; c3 travels with the colour and
// is not used to draw text (255 in the framework's own defaults).
#pragma once

#include <array>
#include <cstdint>

namespace tess::skin {

struct SkinColor {
    std::array<uint8_t, 4> c{0, 0, 0, 255};
    bool operator==(const SkinColor&) const = default;
};

}  // namespace tess::skin
