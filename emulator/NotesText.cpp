// Editing rules of the notes text; see NotesText.h. Every edit goes
// through `replace`, which keeps the line layout and the changed lines.
#include "emulator/NotesText.h"

#include <algorithm>

namespace tess::emulator {

void NotesText::mark(std::size_t first, std::size_t last, bool to_end) {
    if (!changed_) {
        changed_ = ChangedLines{first, last, to_end};
        return;
    }
    changed_->first = std::min(changed_->first, first);
    changed_->last = std::max(changed_->last, last);
    changed_->to_end = changed_->to_end || to_end;
}

void NotesText::mark_selection() {
    mark(layout_.line_of(std::min(anchor_, caret_)), layout_.line_of(std::max(anchor_, caret_)));
}

std::optional<ChangedLines> NotesText::take_changed() {
    std::optional<ChangedLines> out = changed_;
    changed_.reset();
    return out;
}

// The first marking must precede the edit, while positions and line starts still match the old
// text; the layout update then needs the new text. With "abcd" and 1 to 3 selected, inserting "x"
// gives "axd" and leaves the caret at 2 with no selection.
void NotesText::replace(std::size_t from, std::size_t removed, const std::u16string& inserted) {
    mark_selection();
    text_.replace(from, removed, inserted);
    ChangedLines change = layout_.update(text_, from, removed, inserted.size());
    mark(change.first, change.last, change.to_end);
    caret_ = anchor_ = from + inserted.size();
    mark_selection();
}

void NotesText::erase_selection() {
    std::size_t from = std::min(anchor_, caret_);
    std::size_t to = std::max(anchor_, caret_);
    if (from != to)
        replace(from, to - from, {});
}

void NotesText::insert(char16_t c) {
    std::size_t from = std::min(anchor_, caret_);
    std::size_t to = std::max(anchor_, caret_);
    replace(from, to - from, std::u16string(1, c));
}

void NotesText::backspace() {
    if (has_selection()) {
        erase_selection();
        return;
    }
    // At the start there is nothing to remove, and `caret_ - 1` would wrap around.
    if (caret_ == 0) {
        return;
    }
    replace(caret_ - 1, 1, {});
}

void NotesText::move(CaretMove where, bool select) {
    mark_selection();
    if (!select && has_selection() && (where == CaretMove::Left || where == CaretMove::Right)) {
        // A collapsing selection leaves the caret at the side the arrow points to.
        caret_ = where == CaretMove::Left ? std::min(anchor_, caret_) : std::max(anchor_, caret_);
        anchor_ = caret_;
        mark_selection();
        return;
    }
    const std::size_t line = layout_.line_of(caret_);
    // Counted in characters, not pixels, and taken anew from the caret on each move, so passing
    // through a short line loses the earlier column.
    const std::size_t column = caret_ - layout_.line_start(line);
    switch (where) {
        case CaretMove::Left:
            if (caret_ > 0)
                --caret_;
            break;
        case CaretMove::Right:
            if (caret_ < text_.size())
                ++caret_;
            break;
        case CaretMove::Up:
            // From column 12 to a line starting at 20 whose last caret place is 27, the caret
            // lands on min(32, 27) = 27. On the first line it goes to the text's start.
            caret_ = line == 0 ? 0
                               : std::min(layout_.line_start(line - 1) + column,
                                          layout_.last_caret(text_, line - 1));
            break;
        case CaretMove::Down:
            caret_ = line + 1 == layout_.line_count()
                         ? text_.size()
                         : std::min(layout_.line_start(line + 1) + column,
                                    layout_.last_caret(text_, line + 1));
            break;
    }
    if (!select) {
        anchor_ = caret_;
    }
    mark_selection();
}

void NotesText::place_caret(std::size_t pos) {
    mark_selection();
    caret_ = anchor_ = std::min(pos, text_.size());
    mark_selection();
}

void NotesText::set_wrap(int width, NotesLayout::Advance advance) {
    layout_.set_wrap(width, std::move(advance), text_);
    // Any line break may have moved, so everything is redrawn. The caret and anchor are text
    // positions and stay valid.
    mark(0, 0, true);
}

void NotesText::clear() {
    text_.clear();
    caret_ = anchor_ = 0;
    layout_.rebuild(text_);
    mark(0, 0, true);
}

}  // namespace tess::emulator
