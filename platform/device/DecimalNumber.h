// A plain decimal number as settings files and command lines write it:
// digits only (no sign, no blanks), at most nine of them, within [low, high].
#pragma once

#include <optional>
#include <string_view>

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

}  // namespace tess::device
