// Line breaking of the notes text; see NotesLayout.h.
#include "emulator/NotesLayout.h"

#include <algorithm>

namespace tess::emulator {

namespace {

constexpr std::size_t npos = std::u16string::npos;

bool low_surrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

void NotesLayout::set_wrap(int width, Advance advance, const std::u16string& text) {
    width_ = std::max(width, 0);
    advance_ = std::move(advance);
    rebuild(text);
}

std::size_t NotesLayout::next_start(const std::u16string& text, std::size_t start) const {
    int x = 0;
    std::size_t after_blank = npos;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n')
            return i + 1;
        // Never between the halves of a character outside the first plane.
        const std::size_t split = low_surrogate(c) && i > start + 1 ? i - 1 : i;
        if (i - start >= kMaxLineLength)
            return split;
        const int w = width_ > 0 && advance_ ? advance_(c) : 0;
        if (c == u' ') {
            x += w;  // a blank may hang past the edge
            after_blank = i + 1;
            continue;
        }
        if (width_ > 0 && i > start && x + w > width_)
            return after_blank != npos ? after_blank : split;
        x += w;
    }
    return npos;
}

void NotesLayout::rebuild(const std::u16string& text) {
    starts_.assign(1, 0);
    for (std::size_t s = next_start(text, 0); s != npos; s = next_start(text, s))
        starts_.push_back(s);
}

ChangedLines NotesLayout::update(const std::u16string& text, std::size_t from, std::size_t removed,
                                 std::size_t inserted) {
    const std::size_t old_count = starts_.size();
    // A line's break is decided by the character that no longer fits,
    // which lies at most as far as the start of the line after next. So
    // the edit can change the break of the line before the one that holds
    // it, and of the one before that when the edit is at a line's start
    // (the word cut there was what pushed the word above down). A "\n"
    // ends that reach. Text before the edit is the same as before.
    const std::size_t held =
        static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), from) -
                                 starts_.begin()) -
        1;
    auto continues = [&](std::size_t line) { return line > 0 && text[starts_[line] - 1] != u'\n'; };
    std::size_t begin = held;
    if (continues(begin))
        --begin;
    if (from == starts_[held] && continues(begin))
        --begin;

    // Old lines that start at or after the edit's end may be met again,
    // moved by the edit's length; from such a line on nothing changed.
    auto shifted = [&](std::size_t k) { return starts_[k] - removed + inserted; };
    std::size_t k = static_cast<std::size_t>(
        std::lower_bound(starts_.begin(), starts_.end(), from + removed) - starts_.begin());
    k = std::max(k, begin + 1);
    std::vector<std::size_t> fresh;
    bool met = false;
    for (std::size_t s = next_start(text, starts_[begin]); s != npos; s = next_start(text, s)) {
        while (k < old_count && shifted(k) < s)
            ++k;
        if (k < old_count && shifted(k) == s) {
            met = true;
            break;
        }
        fresh.push_back(s);
    }

    // The ends of the lines above the one that held the edit, to tell
    // afterwards whether they moved.
    const std::vector<std::size_t> ends_above(
        starts_.begin() + static_cast<std::ptrdiff_t>(begin + 1),
        starts_.begin() + static_cast<std::ptrdiff_t>(held + 1));
    const std::size_t replaced_end = met ? k : old_count;
    for (std::size_t i = replaced_end; i < old_count; ++i)
        starts_[i] = shifted(i);
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(begin + 1),
                  starts_.begin() + static_cast<std::ptrdiff_t>(replaced_end));
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(begin + 1), fresh.begin(),
                   fresh.end());

    ChangedLines change;
    change.first = begin;
    while (change.first < held && change.first + 1 < starts_.size() &&
           starts_[change.first + 1] == ends_above[change.first - begin])
        ++change.first;
    change.last = begin + fresh.size();
    change.to_end = starts_.size() != old_count;
    return change;
}

std::size_t NotesLayout::line_end(const std::u16string& text, std::size_t line) const {
    if (line + 1 >= starts_.size())
        return text.size();
    const std::size_t next = starts_[line + 1];
    return text[next - 1] == u'\n' ? next - 1 : next;
}

std::size_t NotesLayout::last_caret(const std::u16string& text, std::size_t line) const {
    return line + 1 < starts_.size() ? starts_[line + 1] - 1 : text.size();
}

std::size_t NotesLayout::line_of(std::size_t pos) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), pos) -
                                    starts_.begin()) -
           1;
}

}  // namespace tess::emulator
