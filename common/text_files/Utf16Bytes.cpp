/*
 * Converts between UTF-16 code units and byte pairs by shifting, low byte first, so the result
 * does not depend on the host's byte order.
 */
#include "common/text_files/Utf16Bytes.h"

namespace tess {

std::string utf16le_bytes(std::u16string_view text) {
    std::string out(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = static_cast<char>(text[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return out;
}

std::u16string utf16le_text(std::string_view bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        // Through unsigned char, or bytes from 0x80 up would sign-extend and spoil the other half.
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return out;
}

}  // namespace tess
