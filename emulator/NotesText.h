// The text of the notes application and its caret: what a person typed,
// where the next character goes, and the selection that shift-arrows make.
// Lines are separated by "\n". Kept apart from the window so that the
// editing rules can be checked without a screen.
#pragma once

#include <cstddef>
#include <string>

namespace tess::emulator {

enum class CaretMove { Left, Right, Up, Down };

class NotesText {
  public:
    const std::u16string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    // The selection runs between the anchor and the caret; empty when equal.
    std::size_t anchor() const { return anchor_; }
    bool has_selection() const { return anchor_ != caret_; }

    // Replaces the selection (if any) with `c` and puts the caret after it.
    void insert(char16_t c);
    // Removes the selection, or else the character before the caret.
    void backspace();
    // Moves the caret; with `select` the anchor stays and the selection
    // grows, without it a selection collapses first. Up and down keep the
    // column where the line is long enough, else go to the line's end.
    void move(CaretMove where, bool select);
    void clear();

    // Line and column of a text position.
    std::size_t line_of(std::size_t pos) const;
    std::size_t line_start(std::size_t pos) const;

  private:
    std::size_t line_end(std::size_t pos) const;
    void erase_selection();

    std::u16string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

}  // namespace tess::emulator
