/*
 * Checks the in-place case mapping calls and GetStringTypeW against fixed tables of UTF-16 text.
 * The first test runs each row through both mappings, then tries the form that maps a single
 * character and the forms that take a count. The second asks for the CT_CTYPE1 bits of one
 * character at a time, then passes a terminated string with count -1 and a count of zero.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Utf.h"

TEST(CharCase, WholeBasicMultilingualPlane) {
    struct Case {
        const char16_t* text;
        const char16_t* upper;
        const char16_t* lower;
    };
    // Mapping in place cannot change the length, so U+00DF stays as it is in the upper column
    // instead of becoming two letters. U+00FF has its capital outside Latin-1, at U+0178.
    for (Case c : {Case{u"English", u"ENGLISH", u"english"},
                   Case{u"\u00e4\u00f6\u00fc\u00df\u00ff", u"\u00c4\u00d6\u00dc\u00df\u0178",
                        u"\u00e4\u00f6\u00fc\u00df\u00ff"},
                   Case{u"\u0420\u0443\u0441\u044c", u"\u0420\u0423\u0421\u042c",
                        u"\u0440\u0443\u0441\u044c"},
                   Case{u"\u03c3\u03a3 1@[", u"\u03a3\u03a3 1@[", u"\u03c3\u03c3 1@["},
                   Case{u"\u4e2d", u"\u4e2d", u"\u4e2d"}}) {
        std::u16string upper = c.text, lower = c.text;
        // The string form returns the pointer it was given, so this compares addresses; the text
        // itself is compared below.
        EXPECT_EQ(CharUpperW(upper.data()), upper.data());
        CharLowerW(lower.data());
        EXPECT_EQ(upper, c.upper) << tess::platform::to_utf8(c.text);
        EXPECT_EQ(lower, c.lower) << tess::platform::to_utf8(c.text);
    }
    // One character travels in the low word of the pointer.
    auto single = reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(u'\u00e9'));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharUpperW(single)), static_cast<ULONG_PTR>(u'\u00c9'));
    // The counted forms stop at the count, not at a terminator.
    std::u16string buffer(u"ab\0cd", 5);
    // Four of the five units are a, b, the zero and c, so c is raised beyond the zero while d
    // stays small.
    EXPECT_EQ(CharUpperBuffW(buffer.data(), 4), 4u);
    EXPECT_EQ(buffer, std::u16string(u"AB\0Cd", 5));
    EXPECT_EQ(CharLowerBuffW(buffer.data(), 1), 1u);
    EXPECT_EQ(buffer[0], u'a');
}

TEST(CharCase, StringTypesClassifyEveryCharacter) {
    struct Case {
        char16_t c;
        // A bit named in neither mask is left unchecked, so a row lists just what matters for its
        // character.
        WORD set;    // bits that must be set
        WORD clear;  // bits that must be clear
    };
    for (Case c :
         {Case{u'A', C1_UPPER | C1_ALPHA | C1_XDIGIT, C1_LOWER | C1_SPACE},
          Case{u'z', C1_LOWER | C1_ALPHA, C1_UPPER | C1_DIGIT},
          Case{u'7', C1_DIGIT | C1_XDIGIT, C1_ALPHA}, Case{u' ', C1_SPACE | C1_BLANK, C1_ALPHA},
          Case{u'\t', C1_SPACE | C1_BLANK | C1_CNTRL, 0},
          Case{u'\r', C1_SPACE | C1_CNTRL, C1_BLANK}, Case{u'\n', C1_SPACE, 0},
          Case{u'\v', C1_SPACE, 0}, Case{u'\f', C1_SPACE, 0}, Case{u'\u3000', C1_SPACE, C1_ALPHA},
          Case{u'!', C1_PUNCT, C1_ALPHA | C1_SPACE}, Case{u'\u00c4', C1_UPPER | C1_ALPHA, C1_LOWER},
          Case{u'\u044f', C1_LOWER | C1_ALPHA, C1_UPPER}, Case{u'\u4e2d', C1_ALPHA, C1_SPACE}}) {
        WORD type = 0;
        ASSERT_TRUE(GetStringTypeW(CT_CTYPE1, &c.c, 1, &type));
        EXPECT_EQ(type & c.set, c.set) << std::hex << static_cast<int>(c.c) << " " << type;
        EXPECT_EQ(type & c.clear, 0) << std::hex << static_cast<int>(c.c) << " " << type;
    }
    // The third entry starts as 0xffff so that a type written for the terminator would show.
    WORD types[3] = {0, 0, 0xffff};
    ASSERT_TRUE(GetStringTypeW(CT_CTYPE1, u"a1", -1, types));
    EXPECT_EQ(types[2], 0xffff) << "a terminated string is classified up to its terminator";
    EXPECT_FALSE(GetStringTypeW(CT_CTYPE1, u"a", 0, types));
}
