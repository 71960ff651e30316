// Line breaking of the notes: where lines wrap, and that an edit laid out
// in part gives the same lines as laying the whole text out again.
#include <gtest/gtest.h>

#include <random>

#include "emulator/NotesLayout.h"
#include "emulator/NotesText.h"

using namespace tess::emulator;

namespace {

// Every character one pixel wide but "W", which takes three, and the
// zero-width joiner, which takes none.
int advance(char16_t c) {
    return c == u'W' ? 3 : c == u'\u200D' ? 0 : 1;
}

std::vector<std::u16string> lines_of(const NotesLayout& layout, const std::u16string& text) {
    std::vector<std::u16string> lines;
    for (std::size_t i = 0; i < layout.line_count(); ++i) {
        std::size_t start = layout.line_start(i);
        lines.push_back(text.substr(start, layout.line_end(text, i) - start));
    }
    return lines;
}

std::vector<std::size_t> starts_of(const NotesLayout& layout) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < layout.line_count(); ++i)
        starts.push_back(layout.line_start(i));
    return starts;
}

}  // namespace

TEST(NotesLayout, LinesWrapAfterTheLastBlankThatFitsOrInsideAWordWiderThanALine) {
    struct Case {
        const char* name;
        int width;
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"no wrap without a width", 0, u"aaaa bbbb\ncc", {u"aaaa bbbb", u"cc"}},
        {"a line that fits stays whole", 9, u"aaaa bbbb", {u"aaaa bbbb"}},
        {"the word that does not fit goes down", 6, u"aaaa bbbb", {u"aaaa ", u"bbbb"}},
        {"blanks past the edge hang", 4, u"aaaa   bb", {u"aaaa   ", u"bb"}},
        {"a word wider than the line is cut", 3, u"abcdefg", {u"abc", u"def", u"g"}},
        {"wide characters count their width", 6, u"WWW", {u"WW", u"W"}},
        {"a line holds at least one character", 2, u"WW", {u"W", u"W"}},
        {"a paragraph end starts a new line", 9, u"ab\n\ncd\n", {u"ab", u"", u"cd", u""}},
        {"an empty text is one empty line", 5, u"", {u""}},
        {"a pair of surrogates is never cut", 3, u"ab\U0001F600c", {u"ab", u"\U0001F600c"}},
    };
    for (const Case& c : cases) {
        NotesLayout layout;
        layout.set_wrap(c.width, advance, c.text);
        EXPECT_EQ(lines_of(layout, c.text), c.lines) << c.name;
    }
}

TEST(NotesLayout, CharactersThatTakeNoRoomStillEndALineAtItsLengthBound) {
    std::u16string text(NotesLayout::kMaxLineLength * 2 + 1, u'\u200D');
    NotesLayout layout;
    layout.set_wrap(10, advance, text);
    EXPECT_EQ(layout.line_count(), 3u);
    EXPECT_EQ(layout.line_start(1), NotesLayout::kMaxLineLength);
}

TEST(NotesLayout, ACaretWhereAWrappedLineEndsStandsOnTheNextLine) {
    const std::u16string text = u"aaaa bbbb";
    NotesLayout layout;
    layout.set_wrap(6, advance, text);
    EXPECT_EQ(layout.line_of(4), 0u);
    EXPECT_EQ(layout.line_of(5), 1u);
    EXPECT_EQ(layout.last_caret(text, 0), 4u);
    EXPECT_EQ(layout.line_of(text.size()), 1u);
}

// Random edits anywhere, of any length, over words, blanks, wide letters
// and paragraph ends, at several widths: the lines after each partial
// lay-out are those of a whole one, and the lines outside the change are
// the old ones (moved by the edit after it, unless the count changed).
TEST(NotesLayout, AnEditGivesTheLinesOfTheWholeTextLaidOutAgain) {
    const std::u16string alphabet = u"abbW  \n";
    for (int width : {3, 7, 12}) {
        std::mt19937 random(20261225 + width);
        std::u16string text;
        NotesLayout partial;
        partial.set_wrap(width, advance, text);
        for (int step = 0; step < 3000; ++step) {
            std::size_t from = random() % (text.size() + 1);
            std::size_t removed = std::min<std::size_t>(random() % 4, text.size() - from);
            if (random() % 3 == 0)
                removed = 0;
            std::u16string inserted;
            for (std::size_t n = random() % 4; n > 0; --n)
                inserted += alphabet[random() % alphabet.size()];
            const std::vector<std::size_t> before = starts_of(partial);
            text.replace(from, removed, inserted);
            ChangedLines change = partial.update(text, from, removed, inserted.size());

            NotesLayout whole;
            whole.set_wrap(width, advance, text);
            const std::vector<std::size_t> after = starts_of(partial);
            ASSERT_EQ(after, starts_of(whole)) << "width " << width << ", step " << step;
            for (std::size_t i = 0; i < change.first; ++i)
                ASSERT_EQ(after[i], before[i]) << "width " << width << ", step " << step;
            if (!change.to_end) {
                for (std::size_t i = change.last + 1; i < after.size(); ++i)
                    ASSERT_EQ(after[i], before[i] - removed + inserted.size())
                        << "width " << width << ", step " << step;
            }
        }
    }
}

TEST(NotesText, UpAndDownMoveBetweenWrappedLinesKeepingTheColumn) {
    NotesText notes;
    notes.set_wrap(6, advance);
    for (char16_t c : std::u16string(u"aaaa bbbb cc"))
        notes.insert(c);
    // Lines: "aaaa ", "bbbb ", "cc"; the caret stands at the end, column 2.
    notes.move(CaretMove::Up, false);
    EXPECT_EQ(notes.caret(), 7u);
    notes.move(CaretMove::Up, false);
    EXPECT_EQ(notes.caret(), 2u);
    notes.move(CaretMove::Right, false);
    notes.move(CaretMove::Right, false);
    notes.move(CaretMove::Down, false);
    EXPECT_EQ(notes.caret(), 9u);
    EXPECT_EQ(notes.caret_line(), 1u);
    // Column 4 does not exist on the last line: its end.
    notes.move(CaretMove::Down, false);
    EXPECT_EQ(notes.caret(), 12u);
}
