#include "input_method/KeyLookup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tess::input_method;
using tess::KeyPos;

namespace {

struct Rect {
    int x, y, width, height;
};
using Rows = std::vector<std::vector<Rect>>;

// Two rows of 20 x 30 keys, three then two, with a gap after the first key
// of the second row; client area 80 x 70.
const Rows kRows = {{{0, 0, 20, 30}, {20, 0, 20, 30}, {40, 0, 20, 30}},
                    {{0, 30, 20, 30}, {25, 30, 20, 30}}};
const RECT kClient{0, 0, 80, 70};

KeyPos hit(const Rows& rows, int x, int y) {
    return hitTestRows(
        rows, [](const Rect& r) { return r; }, kClient, x, y);
}

}  // namespace

TEST(HitTest, EdgesGapsAndMarginsBelongToAKey) {
    struct Case {
        int x, y;
        KeyPos expected;
    } cases[] = {
        {0, 0, {0, 0}},          {19, 29, {0, 0}},        {20, 0, {0, 1}},  // right edge: next key
        {5, 30, {1, 0}},                                                    // bottom edge: next row
        {22, 40, {1, 1}},                                                   // gap: the key after it
        {79, 5, {0, 2}},                                                    // right of the row
        {5, 69, {1, 0}},         {79, 69, {1, 1}},                          // below every row
        {-1, 5, KeyPos::none()}, {80, 5, KeyPos::none()},                   // outside the client
        {5, -1, KeyPos::none()}, {5, 70, KeyPos::none()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hit(kRows, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(HitTest, NoKeysOrEmptyRowsGiveNoneOrThePreviousRow) {
    EXPECT_EQ(hit({}, 5, 5), KeyPos::none());
    EXPECT_EQ(hit({{}, {}}, 5, 5), KeyPos::none());
    Rows with_empty_last = kRows;
    with_empty_last.push_back({});
    EXPECT_EQ(hit(with_empty_last, 5, 65), (KeyPos{1, 0}));
}

TEST(KeyChar, RowsLinesAndArrows) {
    const std::u16string line = u"@q\u2190";
    struct Case {
        const std::u16string* line;
        int row, column;
        KeyChar expected;
    } cases[] = {
        {&line, 0, 1, {u'q', false}},
        {&line, 2, 2, {0x2190, true}},                // arrow glyphs act as function keys
        {&line, 3, 0, {KeyChar::kFunction, true}},    // the function row
        {&line, 4, 0, {KeyChar::kFunction, true}},    // a fifth row acts like it
        {&line, 1, 3, {KeyChar::kNoChar, false}},     // beyond the end of the line
        {nullptr, 1, 0, {KeyChar::kNoChar, false}},   // a row the layout lacks
        {&line, -1, -1, {KeyChar::kFunction, true}},  // no key
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCharOfLine(c.line, c.row, c.column), c.expected) << c.row << "," << c.column;
    }
    EXPECT_TRUE(keyCharOfLine(&line, 1, 9).typesNothing());
}
