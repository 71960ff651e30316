/*
 * Turns pixel offsets and caret positions into character boundaries, from 0 before the first
 * character to the length after the last. Positions from outside are clamped first, so one out of
 * range lands on the nearest end. The move to the left and the word selection share the same
 * backward search.
 */
#include "skin/controls/edit/EditText.h"

#include <windows.h>

#include <algorithm>

namespace tess::skin {

bool is_space(char16_t c) {
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE1, reinterpret_cast<LPCWSTR>(&c), 1, &type) &&
           (type & C1_SPACE) != 0;
}

// With boundaries 10 and 20, offsets up to 4 give 0, 5 to 14 give 1, and 15 or more give 2.
int index_at_offset(int d, const std::vector<int>& boundaries, size_t length) {
    if (d < 0) {
        return 0;
    }
    int n = static_cast<int>(std::min(length, boundaries.size()));
    int before = 0;
    for (int i = 0; i < n; ++i) {
        // Halfway through character i the nearer boundary changes.
        if (d < (before + boundaries[static_cast<size_t>(i)]) / 2) {
            return i;
        }
        before = boundaries[static_cast<size_t>(i)];
    }
    return n;
}

namespace {

int length_of(const std::u16string& text) {
    return static_cast<int>(text.size());
}

bool space_at(const std::u16string& text, int i) {
    return i >= 0 && i < length_of(text) && is_space(text[static_cast<size_t>(i)]);
}

// Back from character `p` over spaces, then over the word to its first
// character.
int word_start_from(const std::u16string& text, int p) {
    while (p > 0 && space_at(text, p)) {
        --p;
    }
    while (p > 0 && !space_at(text, p - 1)) {
        --p;
    }
    return p;
}

}  // namespace

int word_left(const std::u16string& text, int caret) {
    // Starting one character back makes a caret at a word's start go to the word before: in "hello
    // world", 8 gives 6 and 6 gives 0.
    int p = std::clamp(caret - 1, 0, length_of(text));
    return word_start_from(text, p);
}

int word_right(const std::u16string& text, int caret) {
    int n = length_of(text);
    int p = std::clamp(caret + 1, 0, n);
    while (p < n && !space_at(text, p)) {
        ++p;
    }
    while (p < n && space_at(text, p)) {
        ++p;
    }
    return p;
}

std::pair<int, int> word_at(const std::u16string& text, int index) {
    int n = length_of(text);
    int caret = std::clamp(index, 0, n);
    while (caret < n && !space_at(text, caret)) {
        ++caret;
    }
    while (caret < n && space_at(text, caret)) {
        ++caret;
    }
    // An index at the end is moved onto the last character, and an empty text gives (0, 0). In "ab
    // cd ef", index 5 gives (4, 7), which is "cd" and its space.
    int anchor = word_start_from(text, std::clamp(index, 0, std::max(n - 1, 0)));
    return {anchor, caret};
}

}  // namespace tess::skin
