/*
 * Feeds JSON text to parse_json and checks either the parsed tree or that the text is refused as a
 * whole. A JsonValue is read through its field for the kind at hand, with member() for objects,
 * and strings are held as UTF-16.
 */
#include "tools/tessarine/JsonValue.h"

#include <gtest/gtest.h>

using tess::tool::JsonValue;
using tess::tool::parse_json;

TEST(JsonValue, ReadsTheValuesDefaultsAreGivenIn) {
    auto point = parse_json(" [ -5 , 7 ] ");
    ASSERT_TRUE(point);
    ASSERT_EQ(point->array.size(), 2u);
    EXPECT_EQ(point->array[0].number, -5);

    auto picture = parse_json(R"({"image":null,"points":[0,0,1,1,2,2,3,3],"stretch":true})");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->member("image")->is_null());
    EXPECT_EQ(picture->member("points")->array.size(), 8u);
    EXPECT_TRUE(picture->member("stretch")->boolean);
    // An absent member is a null pointer, while a JSON null is a value that is_null() reports;
    // callers must test the pointer first.
    EXPECT_EQ(picture->member("absent"), nullptr);

    auto text = parse_json(R"("a\u00e9\"\\b\ud83d\ude00")");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string, u"a\u00e9\"\\b\U0001F600");
}

TEST(JsonValue, RefusesWhatIsNotOneValue) {
    std::string deep(100, '[');
    // A complete value followed by another, as in "1 2", is refused too, not cut after the first.
    for (const std::string& bad : {std::string(""), std::string("[1,"), std::string("{\"a\" 1}"),
                                   std::string("tru"), std::string("\"open"), std::string("1 2"),
                                   std::string("\"\\x\""), std::string("\"\\u12\""), deep}) {
        EXPECT_FALSE(parse_json(bad)) << bad;
    }
}

TEST(JsonValue, BoundsNestingAndLength) {
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_TRUE(parse_json(nested(16)));
    EXPECT_FALSE(parse_json(nested(17)));
    EXPECT_FALSE(parse_json(nested(100000)));  // refused without building it
    std::string long_text = "\"" + std::string(64 * 1024, 'a') + "\"";
    // The limit lies between these two: 65536 letters are refused, while the cut text keeps the
    // opening quote and 65534 letters.
    EXPECT_FALSE(parse_json(long_text));
    EXPECT_TRUE(parse_json(long_text.substr(0, 64 * 1024 - 1) + "\""));
}

TEST(JsonValue, RefusesTextThatIsNoUnicode) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The raw strings hand the parser escapes to decode; the others hold the bad UTF-8 bytes
    // themselves.
    const Case cases[] = {
        {"a lone high surrogate", R"("a\ud800")"},
        {"a lone low surrogate", R"("\udc00b")"},
        {"surrogates the wrong way round", R"("\ude00\ud83d")"},
        {"a byte that starts no character", "\"a\xff\""},
        {"a sequence cut short", "\"\xc3\""},
        {"an overlong slash", "\"\xc0\xaf\""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parse_json(c.text)) << c.what;
    }
}
