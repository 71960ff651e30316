// The text of the notes application and its caret: what a person typed,
// where the next character goes, and the selection that shift-arrows make.
// Paragraphs are separated by "\n" and wrap into lines (NotesLayout) once
// the window gives a width; up and down move between those lines. The
// text also keeps which lines have changed since the window last drew, so
// that the window draws only those. Kept apart from the window so that the
// editing rules can be checked without a screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "emulator/NotesLayout.h"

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
    // Puts the caret at `pos` (clamped to the text), without a selection.
    void place_caret(std::size_t pos);
    void clear();

    // Wraps the paragraphs at `width` pixels (0: only at "\n").
    void set_wrap(int width, NotesLayout::Advance advance);
    const NotesLayout& layout() const { return layout_; }
    // The line the caret stands on.
    std::size_t caret_line() const { return layout_.line_of(caret_); }

    // The lines changed since the last call, if any.
    std::optional<ChangedLines> take_changed();

  private:
    void erase_selection();
    void replace(std::size_t from, std::size_t removed, const std::u16string& inserted);
    void mark(std::size_t first, std::size_t last, bool to_end = false);
    // Marks the lines of the caret and the selection.
    void mark_selection();

    std::u16string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    NotesLayout layout_;
    std::optional<ChangedLines> changed_;
};

}  // namespace tess::emulator
