// A whole number at the start of a text, as skin and picture files write
// them: white space, an optional sign and decimal digits, read up to the
// first other character. Nothing when there is no digit or the number does
// not fit in 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tess {

inline bool is_number_space(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Reads from `pos` on and leaves `pos` after what it read.
inline std::optional<int32_t> read_leading_int32(std::u16string_view text, std::size_t& pos) {
    while (pos < text.size() && is_number_space(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const std::size_t digits = pos;
    int64_t value = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        value = value * 10 + (text[pos] - u'0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    if (pos == digits) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace tess
