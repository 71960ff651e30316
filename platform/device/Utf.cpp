/*
 * Converts text between UTF-16 and UTF-8 in two independent functions that share no state and
 * report no errors. Each makes one pass, gathering input units into a code point and writing it in
 * the other encoding. Input that does not decode becomes U+FFFD and the scan goes on, so such text
 * does not convert back to what it was.
 */
#include "Utf.h"

namespace tess::platform {

std::string to_utf8(std::u16string_view text) {
    std::string out;
    // A lower bound: each unit yields at least one byte, and up to three.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
            text[i + 1] <= 0xdfff) {
            // Ten bits come from each half: d83d de00 gives 0x10000 + 0xf400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00);
            ++i;
        } else if (c >= 0xd800 && c <= 0xdfff) {
            // Only this unit is consumed, so the one after it is still read on its own.
            c = 0xfffd;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

std::u16string from_utf8(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c;
        size_t extra;
        if (b < 0x80) {
            c = b;
            extra = 0;
        } else if ((b & 0xe0) == 0xc0) {
            c = b & 0x1f;
            extra = 1;
        } else if ((b & 0xf0) == 0xe0) {
            c = b & 0x0f;
            extra = 2;
        } else if ((b & 0xf8) == 0xf0) {
            c = b & 0x07;
            extra = 3;
        } else {
            // A continuation byte without a lead, or f8 to ff.
            out += u'\ufffd';
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            // The length test comes first, so a sequence cut off by the end is not read past it.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        // A longer form than needed, an encoded surrogate or a value past
        // U+10FFFF is no character: its lead byte is replaced and the bytes
        // after it are judged on their own, as with a broken sequence.
        static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
        // For example, c0 80 decodes to 0 with one extra byte, below 0x80, and ends as two U+FFFD.
        if (!ok || c < kShortest[extra] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            out += u'\ufffd';
            ++i;
            continue;
        }
        i += extra + 1;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (c >> 10));
            out += static_cast<char16_t>(0xdc00 + (c & 0x3ff));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace tess::platform
