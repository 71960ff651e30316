/*
 * Checks that eight integers, a word and a name parse into four scaled points, a stretch flag and
 * the name, and that a text without eight readable integers gives no result.
 */
#include "common/images/PictureText.h"

#include <gtest/gtest.h>

using tess::parse_picture_text;

namespace {
std::array<POINT, 4> pts(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f, LONG g, LONG h) {
    return {POINT{a, b}, POINT{c, d}, POINT{e, f}, POINT{g, h}};
}
bool same(const std::array<POINT, 4>& x, const std::array<POINT, 4>& y) {
    for (int i = 0; i < 4; ++i) {
        if (x[i].x != y[i].x || x[i].y != y[i].y) {
            return false;
        }
    }
    return true;
}
}  // namespace

TEST(PictureText, PointsWordAndNameWithTheScale) {
    struct Case {
        const char16_t* text;
        int scale;
        std::array<POINT, 4> points;
        bool stretch;
        const char16_t* name;
    };
    // The scale multiplies negatives too: -3 at scale 2 gives -6. With no word after the numbers,
    // stretch is expected and the name is empty. Blanks before the name are dropped, but those
    // inside and after it stay, as in "a sheet ".
    const Case cases[] = {
        {u"0 0 4 4 20 20 24 24 s skin", 2, pts(0, 0, 8, 8, 40, 40, 48, 48), true, u"skin"},
        {u"1 2 3 4 5 6 7 8 tile keys", 1, pts(1, 2, 3, 4, 5, 6, 7, 8), false, u"keys"},
        {u"1 2 3 4 5 6 7 8 Stretch keys", 1, pts(1, 2, 3, 4, 5, 6, 7, 8), true, u"keys"},
        {u"  -1 +2\t3 4 5 6 7 8   x   a sheet ", 1, pts(-1, 2, 3, 4, 5, 6, 7, 8), false,
         u"a sheet "},
        {u"1 2 3 4 5 6 7 8", 2, pts(2, 4, 6, 8, 10, 12, 14, 16), true, u""},
        {u"-3 0 0 0 0 0 0 0 s n", 2, pts(-6, 0, 0, 0, 0, 0, 0, 0), true, u"n"},
    };
    for (const Case& c : cases) {
        auto parsed = parse_picture_text(c.text, c.scale);
        // Stops before parsed is dereferenced; the message needs texts of at least five
        // characters.
        ASSERT_TRUE(parsed) << std::string(c.text, c.text + 5);
        EXPECT_TRUE(same(parsed->points, c.points));
        EXPECT_EQ(parsed->stretch, c.stretch);
        EXPECT_EQ(parsed->name, c.name);
    }
}

TEST(PictureText, TextsWithoutEightIntegersDoNotParse) {
    // The fourth text has a sign parted from its digits, the fifth a number beyond 32 bits.
    for (const char16_t* text : {u"", u"1 2 3 4 5 6 7", u"1 2 3 4 5 6 7 x s n",
                                 u"1 2 3 - 4 5 6 7 8", u"99999999999 0 0 0 0 0 0 0 s n"}) {
        EXPECT_FALSE(parse_picture_text(text, 1));
    }
}
