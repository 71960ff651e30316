// Breaking a label's text into lines that fit a width: one walk over the
// text that remembers the last place a line may end (a blank, any control
// character or a zero width space) and ends the pending line there once it
// grows too wide. A newline character and the two-character sequence
// backslash n end a line wherever they stand. The blank a line breaks at
// is dropped; a word wider than the room stays whole on its own line.
//
// The walk measures the pending line at every break opportunity, so a text
// costs about one measurement per word, each of at most a line's length.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::skin {

// The width in pixels that a piece of text takes.
using TextWidth = std::function<int(std::u16string_view)>;

// The lines of `text` for `available` pixels; `line_break` is the sequence
// that ends a line (empty: none). Always at least one line.
std::vector<std::u16string> wrap_lines(std::u16string_view text, int available,
                                       std::u16string_view line_break, const TextWidth& width);

}  // namespace tess::skin
