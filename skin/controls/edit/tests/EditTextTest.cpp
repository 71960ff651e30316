// The edit field's text rules without a screen: the boundary nearest to a
// stylus offset and where word moves and word selection land.
#include "skin/controls/edit/EditText.h"

#include <gtest/gtest.h>

using tess::skin::index_at_offset;
using tess::skin::word_at;
using tess::skin::word_left;
using tess::skin::word_right;

TEST(EditText, OffsetFallsOnTheNearestBoundary) {
    // Three characters of 10 pixels each.
    const std::vector<int> b = {10, 20, 30};
    struct Case {
        int d;
        size_t length;
        int expected;
    } cases[] = {
        {-1, 3, 0},  {0, 3, 0},  {4, 3, 0},  {5, 3, 1},   {14, 3, 1},
        {15, 3, 2},  {24, 3, 2}, {25, 3, 3}, {500, 3, 3}, {500, 2, 2},  // never beyond the text
        {500, 9, 3},  // nor beyond the boundaries known
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index_at_offset(c.d, b, c.length), c.expected)
            << "d=" << c.d << " length=" << c.length;
    }
    EXPECT_EQ(index_at_offset(7, {}, 5), 0) << "nothing painted yet";
}

TEST(EditText, WordMovesLandOnWordStarts) {
    const std::u16string text = u"ab  cd ef";
    struct Case {
        int caret;
        int left;
        int right;
    } cases[] = {
        {0, 0, 4},             // at the start: Left stays, Right skips the word and both spaces
        {1, 0, 4}, {2, 0, 4},  // in the spaces Left finds the word before
        {3, 0, 7},  // Right steps one first, so from the last space it passes the next word
        {4, 0, 7},  // at a word's start Left goes to the word before
        {5, 4, 7},  // in the middle of the second word: its start
        {9, 7, 9},  // at the end Right stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(word_left(text, c.caret), c.left) << "caret " << c.caret;
        EXPECT_EQ(word_right(text, c.caret), c.right) << "caret " << c.caret;
    }
    EXPECT_EQ(word_left(u"", 0), 0);
    EXPECT_EQ(word_right(u"", 0), 0);
}

TEST(EditText, WordAtTakesTheWordAndTheSpacesAfterIt) {
    const std::u16string text = u"ab  cd ef";
    struct Case {
        int index;
        std::pair<int, int> expected;
    } cases[] = {
        {0, {0, 4}}, {1, {0, 4}}, {4, {4, 7}}, {5, {4, 7}},
        {8, {7, 9}}, {9, {7, 9}}, {2, {0, 4}},  // on a space: the word before it and the spaces
    };
    for (const Case& c : cases) {
        EXPECT_EQ(word_at(text, c.index), c.expected) << "index " << c.index;
    }
    EXPECT_EQ(word_at(u"", 0), (std::pair<int, int>{0, 0}));
}
