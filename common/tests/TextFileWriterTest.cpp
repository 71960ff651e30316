/*
 * Checks the exact bytes a TextFileWriter leaves behind, from the byte order mark to formatted
 * numbers, and that a writer without a file ignores what it is given.
 */
#include "common/text_files/TextFileWriter.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"

using namespace tess;

TEST(TextFileWriter, MarkThenRawUnitsAndFormattedNumbers) {
    tess::device::TestDevice device;
    test::put_bytes(u"/Temp/w.txt", "old content that must go");
    {
        TextFileWriter writer(u"/Temp/w.txt");
        ASSERT_TRUE(writer.is_open());
        const char16_t units[] = {u'a', 0, u'\r', u'\n', 0xD800};
        // The range form copies the zero unit and the unpaired surrogate unchanged.
        writer.write(units, units + 5);
        // Narrow text goes through the ANSI code page: 0x80 becomes U+20AC. Numbers get no
        // separator, so 42 and -7 give "42-7".
        writer.write(u"|").write(std::u16string(u"s")).write("\x80\xe9").write(42).write(-7);
        writer.write(4000000000u).write(0.5).write(-1.0 / 3).write(1e20).write(u"|");
        // A null string adds nothing.
        writer.write(static_cast<const char16_t*>(nullptr));
        writer.flush();
    }
    EXPECT_EQ(test::get_bytes(u"/Temp/w.txt"),
              test::utf16_file(std::u16string(u"a\0\r\n\xd800", 5) +
                               u"|s\u20ac\u00e942-740000000000.500000-0.333333"
                               u"100000000000000000000.000000|"));
}

TEST(TextFileWriter, CannotCreateMeansSilentlyNothing) {
    tess::device::TestDevice device;
    TextFileWriter writer(u"/no/such/folder/w.txt");
    EXPECT_FALSE(writer.is_open());
    writer.write(u"lost").write(1).flush();
    EXPECT_FALSE(test::get_bytes(u"/no/such/folder/w.txt"));
}
