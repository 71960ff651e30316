/*
 * Checks how JsonWriter quotes UTF-16 text and where it sets commas. The calls chain and append to
 * one text, which str() returns.
 */
#include "tools/tessarine/JsonWriter.h"

#include <gtest/gtest.h>

using tess::tool::JsonWriter;

TEST(JsonWriter, EscapesEverythingOutsidePrintableAsciiAsCodeUnits) {
    struct Case {
        std::u16string text;
        std::string json;
    };
    // The expected texts are raw strings, so each backslash is one the writer printed. The length
    // 3 keeps the zero character inside its text.
    const Case cases[] = {
        {u"", R"("")"},
        {u"abc ~", R"("abc ~")"},
        {u"\"\\/", R"("\u0022\u005c/")"},
        {std::u16string(u"a\0b", 3), R"("a\u0000b")"},
        {u"\t\r\n\x7f", R"("\u0009\u000d\u000a\u007f")"},
        {u"\u00e9\u2190", R"("\u00e9\u2190")"},
        // A lone surrogate is kept as the code unit it is.
        {u"\xd800x", R"("\ud800x")"},
        {u"\U0001F600", R"("\ud83d\ude00")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter::quote(c.text), c.json);
    }
}

TEST(JsonWriter, PlacesCommasBetweenMembersAndElements) {
    JsonWriter json;
    json.begin_object();
    json.key("loaded").boolean(true);
    json.key("entries").begin_array();
    json.begin_array().string(u"k").string(u"v").end_array();
    json.begin_array().end_array();
    json.end_array();
    // JSON has no infinity, so 1.0 / 0.0 is written as null and the text stays readable to a
    // parser.
    json.key("n").number(-3).key("x").real(0.5).key("bad").real(1.0 / 0.0).key("none").null();
    json.key("o").begin_object().end_object();
    json.end_object();
    EXPECT_EQ(
        json.str(),
        R"({"loaded":true,"entries":[["k","v"],[]],"n":-3,"x":0.5,"bad":null,"none":null,"o":{}})");
}
