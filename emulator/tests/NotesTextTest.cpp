/*
 * Checks the editing rules of a text with a caret and a selection, with no window or device
 * involved. Each test types its text through insert(), which leaves the caret at the end, then
 * moves or erases and reads back the text and caret. The second argument of move() tells whether
 * shift is held, which decides between extending a selection and just moving.
 */
#include <gtest/gtest.h>

#include "emulator/NotesText.h"

using tess::emulator::CaretMove;
using tess::emulator::NotesText;

namespace {

NotesText typed(const std::u16string& text) {
    NotesText notes;
    for (char16_t c : text)
        notes.insert(c);
    return notes;
}

}  // namespace

TEST(NotesText, BackspaceRemovesTheCharacterBeforeTheCaretAndStopsAtTheStart) {
    NotesText notes = typed(u"ab");
    // The caret goes from 2 to 1, so the first backspace takes the "a" and the second finds
    // nothing before it.
    notes.move(CaretMove::Left, false);
    notes.backspace();
    EXPECT_EQ(notes.text(), u"b");
    notes.backspace();
    EXPECT_EQ(notes.text(), u"b");
    EXPECT_EQ(notes.caret(), 0u);
}

TEST(NotesText, CaretMovesKeepTheColumnWhereTheLineAllows) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<CaretMove> moves;
        std::size_t caret;
    };
    // For "down keeps the column" the caret starts at 9, goes up to 4, left to 3, then down to
    // column 3 of the line starting at 5, hence 8.
    const Case cases[] = {
        {"up to a longer line", u"abcd\nxy", {CaretMove::Up}, 2},
        {"up to a shorter line", u"ab\nwxyz", {CaretMove::Up}, 2},
        {"up from the first line goes to the start", u"abc", {CaretMove::Up}, 0},
        {"down from the last line goes to the end", u"abc", {CaretMove::Left, CaretMove::Down}, 3},
        {"down keeps the column",
         u"abcd\nwxyz",
         {CaretMove::Up, CaretMove::Left, CaretMove::Down},
         8},
        {"left stops at the start", u"a", {CaretMove::Left, CaretMove::Left}, 0},
        {"right stops at the end", u"a", {CaretMove::Right}, 1},
    };
    for (const Case& c : cases) {
        NotesText notes = typed(c.text);
        for (CaretMove m : c.moves)
            notes.move(m, false);
        EXPECT_EQ(notes.caret(), c.caret) << c.name;
        EXPECT_FALSE(notes.has_selection()) << c.name;
    }
}

TEST(NotesText, ShiftArrowsSelectAndTypingReplacesTheSelection) {
    NotesText notes = typed(u"hello");
    notes.move(CaretMove::Left, true);
    notes.move(CaretMove::Left, true);
    EXPECT_TRUE(notes.has_selection());
    // "lo" is selected here, so the "p" takes the place of both characters.
    notes.insert(u'p');
    EXPECT_EQ(notes.text(), u"help");
    notes.move(CaretMove::Left, true);
    notes.backspace();
    EXPECT_EQ(notes.text(), u"hel");
}

TEST(NotesText, AnArrowWithoutShiftCollapsesTheSelectionToItsSide) {
    NotesText notes = typed(u"abcd");
    notes.move(CaretMove::Left, true);
    notes.move(CaretMove::Left, true);
    // The caret is at 2 with "cd" selected: a plain step would give 3, while collapsing to the
    // right side gives 4.
    notes.move(CaretMove::Right, false);
    EXPECT_EQ(notes.caret(), 4u);
    notes.move(CaretMove::Left, true);
    notes.move(CaretMove::Left, false);
    EXPECT_EQ(notes.caret(), 3u);
}
