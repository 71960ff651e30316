// The notes text broken into the lines a person sees: paragraphs end at
// "\n", and a paragraph wider than the text area wraps after its last
// blank that fits, or inside a word that is wider than a whole line.
// Blanks that reach past the right edge hang there, as in every editor, so
// that a line never begins with the blank that ended the word before.
//
// A line is kept as the text position where it starts. An edit lays out
// again only from the line before the edit (a shorter word may now fit up
// there) until a new line starts where an old one did, after the edit:
// from there on the layout is the old one, moved by the edit's length. So
// typing at the end of a long text costs the length of a line, not of the
// text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tess::emulator {

// Lines to draw again: [first, last], or from `first` to the end of the
// text and below when `to_end` (the number of lines changed, so every line
// after them is another than before).
struct ChangedLines {
    std::size_t first = 0;
    std::size_t last = 0;
    bool to_end = false;
};

class NotesLayout {
  public:
    // The width of a character in pixels.
    using Advance = std::function<int(char16_t)>;

    // A line holds at most this many characters, whatever their widths, so
    // that a line of characters that take no room stays cheap to measure.
    static constexpr std::size_t kMaxLineLength = 256;

    // Wraps at `width` pixels from now on (0 or less: only at "\n") and
    // lays `text` out anew.
    void set_wrap(int width, Advance advance, const std::u16string& text);
    void rebuild(const std::u16string& text);
    // `text` is the text after [from, from + removed) was replaced by
    // `inserted` characters.
    // Returns the lines it laid out again.
    ChangedLines update(const std::u16string& text, std::size_t from, std::size_t removed,
                        std::size_t inserted);

    std::size_t line_count() const { return starts_.size(); }
    std::size_t line_start(std::size_t line) const { return starts_[line]; }
    // Where the line's characters end: before its "\n", or where the next
    // line starts after a wrap (its hanging blanks included).
    std::size_t line_end(const std::u16string& text, std::size_t line) const;
    // The last place of a caret on the line: one before the next line's
    // start, or the text's end on the last line.
    std::size_t last_caret(const std::u16string& text, std::size_t line) const;
    // The line a caret at `pos` stands on: where a wrapped line ends the
    // caret stands at the start of the next one.
    std::size_t line_of(std::size_t pos) const;

  private:
    // Where the line that starts at `start` ends and the next one begins;
    // npos when the text ends on this line.
    std::size_t next_start(const std::u16string& text, std::size_t start) const;

    int width_ = 0;
    Advance advance_;
    std::vector<std::size_t> starts_{0};
};

}  // namespace tess::emulator
