// The wrap walk with a measure of 10 pixels a character, so that every
// width in a case is plain to count.
#include "skin/controls/frame/WrapWalk.h"

#include <gtest/gtest.h>

using tess::skin::wrap_lines;

namespace {

// Each UTF-16 unit counts, a zero width space too: "ab", that space and "cd" measure 50.
int ten_a_character(std::u16string_view s) {
    return static_cast<int>(s.size()) * 10;
}

// Uses the same two-character sequence as the label, a backslash and n.
std::vector<std::u16string> wrap(std::u16string_view text, int available) {
    return wrap_lines(text, available, u"\\n", ten_a_character);
}

struct WrapCase {
    const char* what;
    std::u16string text;
    int available;
    std::vector<std::u16string> lines;
};

}  // namespace

// For "alpha beta" in 60, the blank at index 5 is remembered because "alpha" takes 50; at the end
// the whole takes 100, so the line ends at that blank and "beta" follows. For "aa bb\\ncc" in 30,
// the one forced check at the sequence ends two lines, "aa" and then "bb". For "ab  cd" in 20, the
// second blank stays, and " cd" is kept whole at 30 because its line has no later break.
TEST(WrapWalk, BreaksAsTheWalkDecides) {
    const WrapCase cases[] = {
        {"empty text: one empty line", u"", 100, {u""}},
        {"fits: one line", u"alpha beta", 100, {u"alpha beta"}},
        {"breaks after the first word, dropping the space", u"alpha beta", 60, {u"alpha", u"beta"}},
        {"the sequence ends a line", u"one\\ntwo", 500, {u"one", u"two"}},
        {"a trailing sequence leaves an empty last line", u"one\\n", 500, {u"one", u""}},
        {"the sequence alone", u"\\n", 500, {u"", u""}},
        {"two sequences in a row", u"a\\n\\nb", 500, {u"a", u"", u"b"}},
        {"a lone backslash at the end is text", u"x\\", 500, {u"x\\"}},
        {"a backslash and another letter is text", u"x\\m", 500, {u"x\\m"}},
        {"a newline character ends a line", u"one\ntwo", 500, {u"one", u"two"}},
        {"a trailing newline character", u"one\n", 500, {u"one", u""}},
        {"a long word stays whole on its own line",
         u"a verylongword b",
         50,
         {u"a", u"verylongword", u"b"}},
        {"a single word wider than the room", u"verylongword", 30, {u"verylongword"}},
        {"a zero width space is a break opportunity, dropped at the break",
         u"ab\u200Bcd",
         30,
         {u"ab", u"cd"}},
        {"a tab is a break opportunity", u"ab\tcd", 30, {u"ab", u"cd"}},
        {"only the blank at the break is dropped", u"ab  cd", 20, {u"ab", u" cd"}},
        {"several breaks", u"aa bb cc dd", 50, {u"aa bb", u"cc dd"}},
        {"no room at all: one word a line", u"aa bb cc", 0, {u"aa", u"bb", u"cc"}},
        {"a break and a sequence together", u"aa bb\\ncc", 30, {u"aa", u"bb", u"cc"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(wrap(c.text, c.available), c.lines) << c.what;
    }
}

TEST(WrapWalk, WithoutASequenceOnlyNewlinesEndLines) {
    // An empty sequence turns the comparison off, so the backslash and n remain ordinary text.
    EXPECT_EQ(wrap_lines(u"one\\ntwo", 500, u"", ten_a_character),
              (std::vector<std::u16string>{u"one\\ntwo"}));
    EXPECT_EQ(wrap_lines(u"one\ntwo", 500, u"", ten_a_character),
              (std::vector<std::u16string>{u"one", u"two"}));
}

TEST(WrapWalk, EveryCharacterButTheDroppedBreaksSurvives) {
    // Hostile mixes of blanks, sequences and long words: the lines put
    // back together with one character per break hold the whole text.
    const std::u16string texts[] = {
        u"  leading blanks",
        u"trailing blanks  ",
        u"\\n\\n\\n",
        u"\\",
        u"\\\\n",
        u"a b c d e f g h i j k l m n o p",
        u"x\u200B\u200B\u200By",
    };
    for (const std::u16string& text : texts) {
        // Room for no character, for one, for two and a half, and for more than any of the texts
        // needs.
        for (int available : {0, 10, 25, 1000}) {
            std::vector<std::u16string> lines = wrap(text, available);
            ASSERT_FALSE(lines.empty());
            size_t kept = 0;
            for (const std::u16string& line : lines) {
                kept += line.size();
                // Each line must be an unbroken piece of the text; an empty line passes this at
                // once, so the count below has to catch lost characters.
                EXPECT_NE(text.find(line), std::u16string::npos);
            }
            EXPECT_LE(kept, text.size());
            // Three sequences in a row give four empty lines: nothing is kept of 6 characters, and
            // 0 + 2 * 4 = 8 still covers them.
            EXPECT_GE(kept + 2 * lines.size(), text.size())
                << "at most a break of two characters between lines";
        }
    }
}
