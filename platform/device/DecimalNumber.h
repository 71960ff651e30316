// A plain decimal number as settings files and command lines write it:
// digits only (no sign, no blanks), at most nine of them, within [low, high].
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace tess::device {

inline std::optional<int> parse_decimal(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The same digits over the whole unsigned 32-bit range, 0 to 4294967295.
inline std::optional<uint32_t> parse_decimal_u32(std::string_view text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

// "WIDTHxHEIGHT" (or "X"), each side a decimal number within [low, high].
inline std::optional<std::pair<int, int>> parse_dimensions(std::string_view text, int low,
                                                           int high) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = parse_decimal(text.substr(0, x), low, high);
    auto height = parse_decimal(text.substr(x + 1), low, high);
    if (!width || !height) {
        return std::nullopt;
    }
    return std::make_pair(*width, *height);
}

}  // namespace tess::device
