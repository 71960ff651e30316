/*
 * Pins the exact bytes that `line` prints for text, rectangles and nested values. Most checks
 * build a value, turn it into a line and compare that with a literal; one parses the line back to
 * show that a strict reader gets the same text.
 */
#include "tools/json/JsonLine.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/device/Utf.h"

namespace {

using tess::json::Json;
using tess::json::line;
using tess::json::rect;
using tess::json::text;

// Where char is signed, a byte from 0x80 up is negative and fails the first test; where it is
// unsigned, it fails the second.
bool printable_ascii(const std::string& s) {
    for (char c : s) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

TEST(JsonLine, WritesTextAsPrintableAsciiEscapes) {
    struct Case {
        const char* what;
        std::u16string text;
        std::string json;
    };
    const Case cases[] = {
        {"empty", u"", R"("")"},
        {"printable ASCII as it is", u"abc ~/", R"("abc ~/")"},
        {"quote and backslash", u"\"\\", R"("\"\\")"},
        {"NUL inside", std::u16string(u"a\0b", 3), R"("a\u0000b")"},
        {"control characters", u"\t\r\n\b\f\x1f\x7f", R"("\t\r\n\b\f\u001f\u007f")"},
        {"outside ASCII", u"\u00e9\u2190", R"("\u00e9\u2190")"},
        {"line separators of scripts", u"\u2028\u2029", R"("\u2028\u2029")"},
        {"a pair beyond the BMP", u"\U0001F600", R"("\ud83d\ude00")"},
        {"a lone high surrogate", u"\xd800x", R"("\ufffdx")"},
        {"a lone low surrogate at the end", u"x\xdc00", R"("x\ufffd")"},
        {"a pair the wrong way round", u"\xde00\xd83d", R"("\ufffd\ufffd")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line(text(c.text)), c.json) << c.what;
    }
}

TEST(JsonLine, EveryCodeUnitGivesOneAsciiLineThatStrictReadersAccept) {
    std::u16string all;
    // The counter is wider than 16 bits, as a char16_t could never pass 0xFFFF and end the loop.
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        all += static_cast<char16_t>(u);
    }
    Json doc = {{"name", text(all)}, {"nested", {{"list", {text(all), 1, true, nullptr}}}}};
    const std::string out = line(doc);
    EXPECT_TRUE(printable_ascii(out));
    Json back = Json::parse(out, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(back.is_discarded());
    // Compared with the converted text, because unpaired surrogates have become U+FFFD.
    EXPECT_EQ(back["name"], tess::platform::to_utf8(all));
    EXPECT_EQ(back["nested"]["list"][0], back["name"]);
}

TEST(JsonLine, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // Text of our own, such as a host path, is taken as UTF-8 and may not be.
    EXPECT_EQ(line(Json("a\xff"
                        "b")),
              R"("a\ufffdb")");
    EXPECT_EQ(line(Json("\xed\xa0\x80")), R"("\ufffd\ufffd\ufffd")");
}

TEST(JsonLine, KeepsMembersInTheOrderTheyWereAdded) {
    Json doc;
    doc["z"] = 1;
    doc["a"] = Json::array({false, nullptr});
    doc["m"] = Json::object();
    // Assigning again changes the value but keeps z in first place.
    doc["z"] = 2;
    EXPECT_EQ(line(doc), R"({"z":2,"a":[false,null],"m":{}})");
}

TEST(JsonLine, WritesRectanglesAsOriginAndSize) {
    EXPECT_EQ(line(rect(RECT{1, 2, 11, 22})), "[1,2,10,20]");
    EXPECT_EQ(line(rect(RECT{5, 5, 0, 0})), "[5,5,-5,-5]");
    EXPECT_EQ(line(rect(RECT{INT_MIN, 0, INT_MAX, 1})), "[-2147483648,0,4294967295,1]");
}

}  // namespace
