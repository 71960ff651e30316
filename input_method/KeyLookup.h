// Finding keys and their characters, on plain data so that the rules can be
// read (and tested) apart from the skin and the layout they are fed from.
#pragma once

#include <windows.h>

#include <string>

#include "resources/skin/KeyPos.h"
#include "resources/skin/KeyKinds.h"

namespace tess::input_method {

// The character a key produces, or that it is a function key. A key with
// neither (beyond the end of its layout line) types nothing and has no label.
struct KeyChar {
    char16_t ch = 0;
    bool is_function = false;

    static constexpr char16_t kNoChar = 0;
    static constexpr char16_t kFunction = 0xFFFF;
    bool typesNothing() const { return !is_function && ch == kNoChar; }
    bool operator==(const KeyChar&) const = default;
};

// Rows 0 to 2 take their characters from the three layout lines; the row of
// function keys below them, and any further row, never yields a character.
inline constexpr int kCharacterRows = 3;

inline bool isArrowGlyph(char16_t ch) {
    return ch >= 0x2190 && ch <= 0x2193;
}

// The character of column `column` of a character row's line (`line` is null
// for a row the layout does not have).
inline KeyChar keyCharOfLine(const std::u16string* line, int32_t row, int32_t column) {
    if (row < 0 || row >= kCharacterRows) {
        return {KeyChar::kFunction, true};
    }
    if (!line || column < 0 || static_cast<size_t>(column) >= line->size()) {
        return {KeyChar::kNoChar, false};
    }
    const char16_t ch = (*line)[column];
    return {ch, isArrowGlyph(ch)};
}

// In extra mode four fixed places form the arrow cluster, whatever the
// layout: the kind name of the arrow at `pos`, or null for any other place.
inline const char16_t* arrowClusterKind(KeyPos pos) {
    struct Cluster {
        KeyPos pos;
        const char16_t* name;
    };
    static constexpr Cluster kCluster[] = {{{1, 5}, key_kind::kUpArrow},
                                           {{2, 4}, key_kind::kLeftArrow},
                                           {{2, 5}, key_kind::kDownArrow},
                                           {{2, 6}, key_kind::kRightArrow}};
    for (const Cluster& c : kCluster) {
        if (c.pos == pos) {
            return c.name;
        }
    }
    return nullptr;
}

// The key under (x, y) of the client area, on the keyboard rectangles that
// `rect_of(key)` gives as an object with x, y, width, height. Rows are taken to have
// the height of their first key; gaps, and the area below or right of the
// keys, belong to the nearest key before them. A row without keys is passed
// over. Outside the client area, or with no keys at all: none.
template <class Rows, class RectOf>
KeyPos hitTestRows(const Rows& rows, RectOf rect_of, const RECT& client, int x, int y) {
    if (y >= client.bottom || y < client.top || x >= client.right || x < client.left) {
        return KeyPos::none();
    }
    int row = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (rows[r].empty()) {
            continue;
        }
        row = r;
        const auto first = rect_of(rows[r][0]);
        if (static_cast<double>(first.y) + first.height > y) {
            break;
        }
    }
    if (row < 0) {
        return KeyPos::none();
    }
    const auto& keys = rows[row];
    int column = 0;
    for (; column + 1 < static_cast<int>(keys.size()); ++column) {
        const auto rect = rect_of(keys[column]);
        if (static_cast<double>(rect.x) + rect.width > x) {
            break;
        }
    }
    return {row, column};
}

}  // namespace tess::input_method
