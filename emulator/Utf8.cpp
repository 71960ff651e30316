// UTF-8 of scripts and of the host keyboard into the device's UTF-16.
#include "emulator/Utf8.h"

namespace tess::emulator {

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string from_utf8(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // A stray continuation byte such as 0x80, or a lead byte whose sequence would run past the
        // end, keeps these defaults: one U+FFFD out and one byte consumed, so the loop still moves
        // on.
        uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 6 && i + 1 < s.size()) {
            // The bytes C3 A9 give 0x03 << 6 | 0x29 = 0xE9, one UTF-16 unit.
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((b >> 4) == 14 && i + 2 < s.size()) {
            cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((b >> 3) == 30 && i + 3 < s.size()) {
            cp = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // U+1F600 leaves 0xF600 here, whose upper ten bits make D83D and lower ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            // Four bytes can spell values past U+10FFFF, which no surrogate pair can hold: F4 90
            // 80 80 gives 0x110000 and becomes a single U+FFFD.
            out += static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp);
        }
        i += len;
    }
    return out;
}

}  // namespace tess::emulator
