/*
 * Feeds the font description parser one text per case and compares the whole result, covering
 * missing, malformed and oversized fields and odd blanks.
 */
#include "skin/format/FontDescription.h"

#include <gtest/gtest.h>

using tess::skin::FontDescription;
using tess::skin::parse_font_description;

TEST(FontDescription, FieldsStopAtTheFirstMissingOrBadOne) {
    struct Case {
        const char16_t* text;
        FontDescription expected;
    };
    // Empty or blank text keeps the default size 12, while text that starts with no number gives
    // 0. The face name comes out empty when all four numbers were read and nothing follows;
    // stopping sooner leaves Tahoma.
    const Case cases[] = {
        {u"12 1 0 0 Tahoma", {12, true, false, false, u"Tahoma"}},
        {u"10 1", {10, true, false, false, u"Tahoma"}},
        {u"9 0 1 1", {9, false, true, true, u""}},
        {u"  -3 +2 0 7   Deja Vu  Sans ", {-3, true, false, true, u"Deja Vu  Sans "}},
        {u"Arial", {0, false, false, false, u"Tahoma"}},
        {u"", {12, false, false, false, u"Tahoma"}},
        {u"   ", {12, false, false, false, u"Tahoma"}},
        {u"14 x 1", {14, false, false, false, u"Tahoma"}},
        {u"- 1", {0, false, false, false, u"Tahoma"}},
        {u"99999999999999999999 1 1 1 F", {2147483647, true, true, true, u"F"}},
        // A tab is not a blank: it neither separates fields nor is skipped.
        {u"\t12 1 0 0 Tahoma", {0, false, false, false, u"Tahoma"}},
        {u"12\t1 0 0 Tahoma", {12, false, false, false, u"Tahoma"}},
        {u"12 1 0 0 \tTahoma", {12, true, false, false, u"\tTahoma"}},
    };
    // Taken by reference, since the case index is the element's distance from the array's start.
    for (const Case& c : cases) {
        FontDescription got = parse_font_description(c.text);
        EXPECT_EQ(got, c.expected) << "case " << (&c - cases);
    }
}
