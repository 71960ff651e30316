/*
 * Writes raw bytes to a file on the test device and checks the text read_file_text() makes of
 * them.
 */
#include "common/text_files/ReadFileText.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"
#include "common/text_files/File.h"

using namespace tess;

TEST(ReadFileText, MarkDecidesBetweenUtf16AndAnsi) {
    tess::device::TestDevice device;
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    // Text is UTF-16 when FF FE comes first and the size is even; the marks FE FF and EF BB BF are
    // read as ANSI characters. Byte 0x80 becomes the euro sign, while 0x81 keeps its value.
    const Case cases[] = {
        {"", u""},
        {"a", u"a"},
        {"\xFF", u"\u00ff"},
        {std::string("\xFF\xFE", 2), u""},
        {"\xFF\xFE"
         "a",
         u"\u00ff\u00fea"},  // odd size: ANSI even with the mark
        {std::string("\xFF\xFEk\0\xAC\x20", 6), u"k\u20ac"},
        {std::string("\xFE\xFF\0k", 4), std::u16string(u"\u00fe\u00ff\0k", 4)},
        {"\xEF\xBB\xBFk", u"\u00ef\u00bb\u00bfk"},
        {"\x80\x81\x9f\xa0\xe9", u"\u20ac\u0081\u0178\u00a0\u00e9"},
    };
    for (const Case& c : cases) {
        test::put_bytes(u"/Temp/t", c.bytes);
        File file(u"/Temp/t", FileMode::Read);
        ASSERT_TRUE(file.is_open());
        EXPECT_EQ(read_file_text(file), c.text);
    }
}

TEST(ReadFileText, ReadsFromTheCurrentPosition) {
    tess::device::TestDevice device;
    test::put_bytes(u"/Temp/t", "xx" + test::utf16_file(u"ab"));
    File file(u"/Temp/t", FileMode::Read);
    // Steps over "xx", so that the mark is the first thing read.
    EXPECT_EQ(file.skip(2), 2);
    EXPECT_EQ(read_file_text(file), u"ab");
}
