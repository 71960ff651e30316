// The text rules of the edit field that need no drawing: which character
// boundary a stylus x falls on, and where the word moves and the word
// selection of a double tap land. "Space" is what the platform classifies
// as white space.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tess::skin {

bool is_space(char16_t c);

// The boundary nearest to `d` pixels from the text's start, given for
// each character i the width of the first i + 1 characters; never beyond
// `length` or the boundaries known.
int index_at_offset(int d, const std::vector<int>& boundaries, size_t length);

// Ctrl+Left from `caret`: the start of the word before it (or the word it
// is in).
int word_left(const std::u16string& text, int caret);
// Ctrl+Right from `caret`: the start of the next word, or the end.
int word_right(const std::u16string& text, int caret);
// The word at `index` with the spaces after it, as (anchor, caret).
std::pair<int, int> word_at(const std::u16string& text, int index);

}  // namespace tess::skin
