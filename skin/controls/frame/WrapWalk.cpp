#include "skin/controls/frame/WrapWalk.h"

#include <algorithm>

namespace tess::skin {

namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr char16_t kNewline = u'\n';

// Where a line may end: a blank or a control character, or a zero width
// space.
bool is_break_opportunity(char16_t c) {
    return c <= 32 || c == kZeroWidthSpace;
}

class Walk {
  public:
    Walk(std::u16string_view text, int available, const TextWidth& width)
        : text_(text), available_(available), width_(width) {}

    // Ends the pending line at the last break opportunity when it has
    // grown too wide and there is one; when forced, the line (or what is
    // left of it after that break) also ends at i. Both can happen at one
    // forced check: the words after the break would otherwise be skipped
    // along with the line-break sequence that forced it.
    void check(size_t i, bool force) {
        if (width_(slice(start_, i)) > available_ && last_break_ != start_) {
            size_t at = last_break_;
            lines_.emplace_back(slice(start_, at));
            start_ = last_break_ = at + 1;
            if (!force || at == i) {
                return;
            }
        }
        if (force) {
            lines_.emplace_back(slice(start_, i));
            start_ = last_break_ = i + 1;
        }
    }

    void set_last_break(size_t i) { last_break_ = i; }
    void restart_at(size_t i) { start_ = last_break_ = i; }
    std::vector<std::u16string> take() { return std::move(lines_); }

  private:
    // [from, to) of the text, empty when the range lies beyond it.
    std::u16string_view slice(size_t from, size_t to) const {
        to = std::min(to, text_.size());
        return from < to ? text_.substr(from, to - from) : std::u16string_view();
    }

    std::u16string_view text_;
    int available_;
    const TextWidth& width_;
    size_t start_ = 0;
    size_t last_break_ = 0;
    std::vector<std::u16string> lines_;
};

}  // namespace

std::vector<std::u16string> wrap_lines(std::u16string_view text, int available,
                                       std::u16string_view line_break, const TextWidth& width) {
    Walk walk(text, available, width);
    size_t i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        if (is_break_opportunity(c)) {
            walk.check(i, false);
            walk.set_last_break(i);
        }
        if (c == kNewline) {
            walk.check(i, true);
        } else if (!line_break.empty() && text.size() - i >= line_break.size() &&
                   text.substr(i, line_break.size()) == line_break) {
            walk.check(i, true);
            i += line_break.size();
            walk.restart_at(i);
            continue;
        }
        ++i;
    }
    walk.check(text.size(), false);
    walk.check(text.size(), true);
    return walk.take();
}

}  // namespace tess::skin
