// The description of a font, and the key of the process-wide font cache.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace tess {

struct FontDesc {
    int32_t size = 0;   // height in points
    int32_t scale = 1;  // multiplier of the size (the skin's or keyboard's scale)
    uint8_t bold = 0;   // non-zero = set
    uint8_t italic = 0;
    uint8_t underline = 0;
    std::u16string face;  // only the first 31 characters are used

    // Cache order: scale, size, then the flags (clear before set), then the
    // face name in ordinary string order.
    friend bool operator<(const FontDesc& a, const FontDesc& b) {
        auto flag = [](uint8_t f) { return f != 0; };
        if (a.scale != b.scale)
            return a.scale < b.scale;
        if (a.size != b.size)
            return a.size < b.size;
        if (flag(a.bold) != flag(b.bold))
            return !flag(a.bold);
        if (flag(a.italic) != flag(b.italic))
            return !flag(a.italic);
        if (flag(a.underline) != flag(b.underline))
            return !flag(a.underline);
        return a.face < b.face;
    }
};

}  // namespace tess
