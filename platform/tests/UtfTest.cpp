/*
 * Checks conversion between UTF-8 and UTF-16, with malformed input turned into U+FFFD instead of
 * an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utf.h"

using tess::platform::from_utf8;
using tess::platform::to_utf8;

TEST(Utf, FromUtf8ReplacesEachMalformedByte) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    for (const Case& c : {
             // Each bad byte gets its own replacement and decoding resumes at the next byte. So
             // the cut-off pair e2 82 gives two, and the "z" after a lone lead byte survives.
             Case{"plain", u"plain"},
             Case{"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", u"\u00e4\u20ac\U0001F600"},
             Case{"a\x80z", u"a\ufffdz"},                  // stray continuation byte
             Case{"\xc3z", u"\ufffdz"},                    // lead without its continuation
             Case{"\xe2\x82", u"\ufffd\ufffd"},            // cut short at the end
             Case{"\xc0\xaf", u"\ufffd\ufffd"},            // overlong '/'
             Case{"\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},  // overlong '/' in three bytes
             Case{"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},  // encoded surrogate
             Case{"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // past U+10FFFF
             Case{"\xff", u"\ufffd"},
         }) {
        EXPECT_EQ(from_utf8(c.utf8), c.utf16) << c.utf8;
    }
}

TEST(Utf, ToUtf8RoundTripsAndReplacesUnpairedSurrogates) {
    // One character for each encoded length, from one to four bytes; the last is a surrogate pair
    // in UTF-16.
    std::u16string text = u"a\u00e4\u20ac\U0001F600";
    EXPECT_EQ(from_utf8(to_utf8(text)), text);
    // The surrogate is built from its number because a string literal may not name one. Its
    // replacement is the three bytes of U+FFFD, and the "x" after it is kept.
    EXPECT_EQ(to_utf8(std::u16string(1, char16_t(0xd800)) + u"x"), "\xef\xbf\xbdx");
}
