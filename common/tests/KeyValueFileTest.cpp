/*
 * Checks how KeyValueFile turns text into its table, and how it loads files, looks up keys and
 * refuses files that are too large. Line rules are tested on text passed straight to parse; the
 * other tests mostly go through files on a test device. Expected tables are compared whole, so an
 * extra key fails as much as a missing one.
 */
#include "common/text_files/KeyValueFile.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/log/Log.h"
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
    // A line without a key adds nothing, and the later of two equal keys wins. Only "//" starts a
    // comment: "/", "#" and ";" can begin keys.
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
        // The text is narrowed only for the failure message.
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
    // A missing file leaves the table as it was, while the successful load further down replaces
    // it, so "old" is gone afterwards.
    EXPECT_FALSE(file.load(u"/missing.ini"));
    EXPECT_EQ(file.table.size(), 1u);

    test::put_bytes(u"/Temp/a.ini", "short en\nline1 x\n");
    EXPECT_TRUE(file.load(u"/temp/A.INI"));
    EXPECT_EQ(file.file_name, u"/temp/A.INI");
    std::u16string out = u"untouched";
    EXPECT_TRUE(file.get(u"short", out));
    EXPECT_EQ(out, u"en");
    // A failed lookup leaves out alone; it still holds "en" from the call before.
    EXPECT_FALSE(file.get(u"old", out));
    EXPECT_EQ(out, u"en");
    EXPECT_EQ(file.get(u"line1", u"d"), u"x");
    // Keys are matched with their case, unlike the file's path above.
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
    // After "=" the blank belongs to the value, so " -12" keeps it; a blank that itself separates
    // key and value is dropped.
    EXPECT_EQ(file.table, (Table{{u"caf\u00e9", u"\u2190\u2191"}, {u"n", u" -12"}}));
}

TEST(KeyValueFile, UnmarkedUtf16IsReadAsAnsi) {
    tess::device::TestDevice device;
    // The length is given because the text contains zero bytes. Without a byte-order mark each
    // byte is read as a character of its own, so no key equals "k".
    test::put_bytes(u"/Temp/u.ini", std::string("k\0 \0v\0", 6));
    KeyValueFile file(u"/Temp/u.ini");
    EXPECT_FALSE(file.table.count(u"k"));
    EXPECT_FALSE(file.table.empty());
}

namespace {

// Sets the Log value to 1 for the current user. It must run before the loads whose message is
// later looked for in the log.
void switch_log_on() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    DWORD one = 1;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    ASSERT_EQ(
        RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one),
        ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace

// Files are made sparse: their size is set without writing the bytes, so
// even the ones of gigabytes cost no disk and no time.
TEST(KeyValueFile, AFileOverTheCapReadsAsHavingNoKeysAndSaysSo) {
    tess::device::TestDevice device;
    test::make_folder(u"/Temp");
    switch_log_on();
    constexpr uint64_t cap = uint64_t{4} << 20;
    struct Case {
        uint64_t size;
        bool loads;
    };
    // The last case wraps to 16 bytes in the platform's 32-bit size.
    for (Case c : {Case{cap, true}, Case{cap + 1, false}, Case{uint64_t{3} << 30, false},
                   Case{(uint64_t{4} << 30) + 16, false}}) {
        test::put_bytes(u"/Temp/big.ini", "k v\n");
        // Growing the file fills it with zeros behind "k v\n", so the key is still there to find
        // at exactly 4 MiB, and one byte more makes the load fail.
        std::filesystem::resize_file(test::host_of(u"/Temp/big.ini"), c.size);
        KeyValueFile file;
        file.table[u"old"] = u"gone";
        EXPECT_EQ(file.load(u"/Temp/big.ini"), c.loads) << c.size;
        EXPECT_EQ(file.table.count(u"k"), c.loads ? 1u : 0u) << c.size;
        // A refused file clears the old entries too, unlike a missing one.
        EXPECT_EQ(file.table.count(u"old"), 0u) << c.size;
        EXPECT_EQ(std::filesystem::file_size(test::host_of(u"/Temp/big.ini")), c.size);
    }
    std::optional<std::string> log = test::get_bytes(log_file_path());
    ASSERT_TRUE(log);
    // The helper puts a two-byte mark in front, which substr(2) removes because the message stands
    // inside the log, not at its start.
    EXPECT_NE(log->find(test::utf16_file(u"KeyValueFile::load: /Temp/big.ini is larger than "
                                         u"4 MiB, read as having no keys\n")
                            .substr(2)),
              std::string::npos);
}
