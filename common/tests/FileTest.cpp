/*
 * Runs File through its open modes, its moves within a file, its writes and its failed opens. Each
 * test builds a test device, puts files on it through the test helpers and compares results with
 * sizes and positions known beforehand. Files are closed, by scope or by hand, before their
 * contents are used again.
 */
#include "common/text_files/File.h"

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "common/tests/TestFiles.h"

using namespace tess;

TEST(File, ModesCreateTruncateAppendAsTheyShould) {
    tess::device::TestDevice device;
    struct Case {
        FileMode mode;
        bool existing;
        bool opens;
        uint32_t size_after_open;
        uint32_t position_after_open;
    };
    // Read is the one mode that needs an existing file. Write empties the four bytes, Append
    // starts behind them at 4, and a value outside the named modes opens the existing file like
    // ReadWrite.
    const Case cases[] = {
        {FileMode::Read, false, false, 0, 0},         {FileMode::Read, true, true, 4, 0},
        {FileMode::Write, false, true, 0, 0},         {FileMode::Write, true, true, 0, 0},
        {FileMode::Append, false, true, 0, 0},        {FileMode::Append, true, true, 4, 4},
        {FileMode::ReadWrite, false, true, 0, 0},     {FileMode::ReadWrite, true, true, 4, 0},
        {static_cast<FileMode>(7), true, true, 4, 0},
    };
    for (const Case& c : cases) {
        // Each case starts without the file, as the case before may have created it.
        std::filesystem::remove(test::host_of(u"/Temp/f"));
        if (c.existing) {
            test::put_bytes(u"/Temp/f", "abcd");
        }
        File file(u"/Temp/f", c.mode);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(file.is_open(), c.opens);
        EXPECT_EQ(file.size(), c.size_after_open);
        EXPECT_EQ(file.tell(), c.position_after_open);
    }
}

TEST(File, ReadSkipSeekTell) {
    tess::device::TestDevice device;
    test::put_bytes(u"/Temp/f", "0123456789");
    File file(u"/temp/F", FileMode::Read);
    char buffer[4] = {};
    EXPECT_EQ(file.read(buffer, 0), 0u);
    EXPECT_EQ(file.read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "012");
    // From position 3 the skips lead to 7 and back to 5. After seek(8) two of the ten bytes
    // remain, so a read of four gives 2 and the next gives 0.
    EXPECT_EQ(file.skip(4), 4);
    EXPECT_EQ(file.tell(), 7u);
    EXPECT_EQ(file.skip(-2), -2);
    EXPECT_EQ(file.skip(0), 0);
    EXPECT_TRUE(file.seek(8));
    EXPECT_EQ(file.read(buffer, 4), 2u);
    EXPECT_EQ(file.read(buffer, 4), 0u);
    EXPECT_EQ(file.write("x", 1), 0u);  // opened for reading only
}

TEST(File, WriteAndReadWrite) {
    // The scope closes the file, so that the next open finds the five bytes written.
    tess::device::TestDevice device;
    {
        File file(u"/Temp/f", FileMode::Write);
        EXPECT_EQ(file.write("hello", 5), 5u);
        EXPECT_TRUE(file.flush());
    }
    {
        File file(u"/Temp/f", FileMode::Append);
        EXPECT_EQ(file.write("!", 1), 1u);
    }
    File file(u"/Temp/f", FileMode::ReadWrite);
    EXPECT_TRUE(file.seek(1));
    EXPECT_EQ(file.write("E", 1), 1u);
    file.close();
    // The append made "hello!", and the one byte written at position 1 replaced the "e" without
    // cutting off the rest.
    EXPECT_EQ(test::get_bytes(u"/Temp/f"), "hEllo!");
}

TEST(File, NothingWorksWhenNotOpen) {
    tess::device::TestDevice device;
    test::make_folder(u"/Temp/folder");
    // A missing file, a missing folder and a folder in the file's place must all behave alike:
    // zero or false from each call.
    for (const char16_t* path : {u"/Temp/none", u"/no/such/folder/f", u"/Temp/folder"}) {
        File file(path, FileMode::Read);
        char buffer[2];
        EXPECT_FALSE(file.is_open());
        EXPECT_EQ(file.read(buffer, 2), 0u);
        EXPECT_EQ(file.write(buffer, 2), 0u);
        EXPECT_EQ(file.skip(1), 0);
        EXPECT_EQ(file.size(), 0u);
        EXPECT_EQ(file.tell(), 0u);
        EXPECT_FALSE(file.seek(0));
        EXPECT_FALSE(file.flush());
    }
    // Creating a file where a folder is, or in a missing folder, fails too.
    EXPECT_FALSE(File(u"/Temp/folder", FileMode::Write).is_open());
    EXPECT_FALSE(File(u"/no/such/folder/f", FileMode::Write).is_open());
}
