#include "common/text_files/KeyValueFile.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "common/text_files/TextFileWriter.h"

using namespace tess;
using Table = std::map<std::u16string, std::u16string>;

TEST(KeyValueFile, LineForms) {
    tess::device::TestDevice device;  // white space is the platform's
    struct Case {
        std::u16string text;
        Table table;
    };
    const Case cases[] = {
        {u"english= \n", {{u"english", u" "}}},
        {u"short en\nline1 @qwertyuiop\n", {{u"short", u"en"}, {u"line1", u"@qwertyuiop"}}},
        {u"language english\r\n", {{u"language", u"english"}}},
        {u"key=\nnext v", {{u"key", u""}, {u"next", u"v"}}},
        {u"// comment here\n//x\nk v", {{u"k", u"v"}}},
        {u"/ a\n", {{u"/", u"a"}}},
        // A key alone takes the whole next non-blank line as its value.
        {u"alone\n\n  two words  \n", {{u"alone", u"two words  "}}},
        {u"last", {{u"last", u""}}},
        {u"k 1\nk 2\n", {{u"k", u"2"}}},
        // "=" inside the key with no blank after it belongs to the key.
        {u"a=b c\n", {{u"a=b", u"c"}}},
        {u"=\n= v\n", {}},
        {u"#k v\n;k w\nK x", {{u"#k", u"v"}, {u";k", u"w"}, {u"K", u"x"}}},
        {u"k\tv\u3000w\n\u3000\u3000j\u2003x", {{u"k", u"v\u3000w"}, {u"j", u"x"}}},
        {u"k v\rnext w", {{u"k", u"v"}, {u"next", u"w"}}},
        {u"", {}},
        {u" \r\n\t ", {}},
    };
    for (const Case& c : cases) {
        KeyValueFile file;
        file.parse(c.text);
        EXPECT_EQ(file.table, c.table) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(KeyValueFile, TableIsInOrdinalOrder) {
    tess::device::TestDevice device;
    KeyValueFile file;
    file.parse(u"b 1\nab 2\na 3\nB 4\n\u00e9 5\n");
    std::vector<std::u16string> keys;
    for (const auto& entry : file.table) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"B", u"a", u"ab", u"b", u"\u00e9"}));
}

TEST(KeyValueFile, LoadAndGet) {
    tess::device::TestDevice device;
    KeyValueFile file;
    file.table[u"old"] = u"kept";
    EXPECT_FALSE(file.load(u"/missing.ini"));
    EXPECT_EQ(file.table.size(), 1u);

    test::put_bytes(u"/Temp/a.ini", "short en\nline1 x\n");
    EXPECT_TRUE(file.load(u"/temp/A.INI"));
    EXPECT_EQ(file.file_name, u"/temp/A.INI");
    std::u16string out = u"untouched";
    EXPECT_TRUE(file.get(u"short", out));
    EXPECT_EQ(out, u"en");
    EXPECT_FALSE(file.get(u"old", out));
    EXPECT_EQ(out, u"en");
    EXPECT_EQ(file.get(u"line1", u"d"), u"x");
    EXPECT_EQ(file.get(u"Line1", u"d"), u"d");
}

TEST(KeyValueFile, ReadsBackWhatTheWriterWrote) {
    tess::device::TestDevice device;
    {
        TextFileWriter writer(u"/Temp/w.ini");
        writer.write(u"caf\u00e9 \u2190\u2191\n").write(u"n= ").write(-12).write(u"\n");
    }
    std::optional<std::string> bytes = test::get_bytes(u"/Temp/w.ini");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, test::utf16_file(u"caf\u00e9 \u2190\u2191\nn= -12\n"));
    KeyValueFile file(u"/Temp/w.ini");
    EXPECT_EQ(file.table, (Table{{u"caf\u00e9", u"\u2190\u2191"}, {u"n", u" -12"}}));
}

TEST(KeyValueFile, UnmarkedUtf16IsReadAsAnsi) {
    tess::device::TestDevice device;
    test::put_bytes(u"/Temp/u.ini", std::string("k\0 \0v\0", 6));
    KeyValueFile file(u"/Temp/u.ini");
    EXPECT_FALSE(file.table.count(u"k"));
    EXPECT_FALSE(file.table.empty());
}
