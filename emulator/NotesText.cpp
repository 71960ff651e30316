// Editing rules of the notes text; see NotesText.h.
#include "emulator/NotesText.h"

#include <algorithm>

namespace tess::emulator {

void NotesText::erase_selection() {
    std::size_t from = std::min(anchor_, caret_);
    std::size_t to = std::max(anchor_, caret_);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

void NotesText::insert(char16_t c) {
    erase_selection();
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), c);
    anchor_ = ++caret_;
}

void NotesText::backspace() {
    if (has_selection()) {
        erase_selection();
        return;
    }
    if (caret_ == 0) {
        return;
    }
    text_.erase(caret_ - 1, 1);
    anchor_ = --caret_;
}

std::size_t NotesText::line_start(std::size_t pos) const {
    std::size_t nl = pos == 0 ? std::u16string::npos : text_.rfind(u'\n', pos - 1);
    return nl == std::u16string::npos ? 0 : nl + 1;
}

std::size_t NotesText::line_end(std::size_t pos) const {
    std::size_t nl = text_.find(u'\n', pos);
    return nl == std::u16string::npos ? text_.size() : nl;
}

std::size_t NotesText::line_of(std::size_t pos) const {
    return static_cast<std::size_t>(
        std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos), u'\n'));
}

void NotesText::move(CaretMove where, bool select) {
    if (!select && has_selection() && (where == CaretMove::Left || where == CaretMove::Right)) {
        // A collapsing selection leaves the caret at the side the arrow points to.
        caret_ = where == CaretMove::Left ? std::min(anchor_, caret_) : std::max(anchor_, caret_);
        anchor_ = caret_;
        return;
    }
    std::size_t start = line_start(caret_);
    std::size_t column = caret_ - start;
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
            if (start == 0) {
                caret_ = 0;
            } else {
                std::size_t above = line_start(start - 1);
                caret_ = std::min(above + column, start - 1);
            }
            break;
        case CaretMove::Down: {
            std::size_t end = line_end(caret_);
            if (end == text_.size()) {
                caret_ = end;
            } else {
                std::size_t below = end + 1;
                caret_ = std::min(below + column, line_end(below));
            }
            break;
        }
    }
    if (!select) {
        anchor_ = caret_;
    }
}

void NotesText::clear() {
    text_.clear();
    caret_ = anchor_ = 0;
}

}  // namespace tess::emulator
