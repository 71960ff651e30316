/*
 * Reduces the convenience overloads to the virtual range write: narrow text is widened and numbers
 * are formatted in a stack buffer, so a derived stream handles only code units.
 */
#include "common/text_files/TextStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/text_files/Windows1252.h"

namespace tess {

namespace {

// Widens each char to one code unit by value, which holds for ASCII only; other narrow text goes
// through decode_windows_1252.
TextStream& write_ascii(TextStream& stream, const char* text, size_t length) {
    std::u16string wide(text, text + length);
    return stream.write(wide.data(), wide.data() + wide.size());
}

}  // namespace

TextStream& TextStream::write(const char16_t* text) {
    if (text == nullptr) {
        return *this;
    }
    const char16_t* end = text;
    while (*end != 0) {
        ++end;
    }
    return write(text, end);
}

TextStream& TextStream::write(const std::u16string& text) {
    return write(text.data(), text.data() + text.size());
}

TextStream& TextStream::write(const char* text) {
    if (text == nullptr) {
        return *this;
    }
    std::u16string wide = decode_windows_1252(std::string_view(text, std::strlen(text)));
    return write(wide);
}

// The caller passes the value in both forms and is_signed picks one: the largest unsigned 64-bit
// value would print as -1 through "%lld".
TextStream& TextStream::write_integer(bool is_signed, long long value,
                                      unsigned long long magnitude) {
    char buffer[32];
    int length = is_signed ? std::snprintf(buffer, sizeof buffer, "%lld", value)
                           : std::snprintf(buffer, sizeof buffer, "%llu", magnitude);
    return write_ascii(*this, buffer, static_cast<size_t>(length));
}

TextStream& TextStream::write(double value) {
    // The widest "%f" of a double is 309 digits, a sign, a point and six
    // decimals.
    char buffer[330];
    int length = std::snprintf(buffer, sizeof buffer, "%f", value);
    if (length < 0) {
        return *this;
    }
    // snprintf reports the full length even when it cuts the text, so the cap keeps the range
    // inside the buffer, before the NUL.
    return write_ascii(*this, buffer,
                       std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
}

}  // namespace tess
