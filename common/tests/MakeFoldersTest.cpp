#include "common/paths/MakeFolders.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "TestDevice.h"
#include "common/paths/ExpandPath.h"
#include "common/tests/TestFiles.h"

using namespace tess;

TEST(MakeFolders, MakesEveryMissingLevelAndRefusesWhatCannotBeAFolder) {
    device::TestDevice device;
    test::put_bytes(u"%program_files%/Maker/file", "x");
    struct Case {
        const char16_t* folder;
        bool made;
    };
    const Case cases[] = {
        {u"%program_files%/Maker/App/resources/lng/", true},
        // Made already, and named with another letter case and slashes.
        {u"%program_files%\\MAKER\\app\\Resources\\lng", true},
        {u"\\Temp", true},
        // A file stands where a level should be, as the last or in between.
        {u"%program_files%/Maker/file", false},
        {u"%program_files%/Maker/file/below", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        std::u16string folder = c.folder;
        EXPECT_EQ(make_folders(folder), c.made) << std::string(folder.begin(), folder.end());
        if (c.made) {
            // As the device sees it: names are found whatever their case.
            DWORD attributes = GetFileAttributesW(expand_path(folder).c_str());
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
            EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
        }
    }
    EXPECT_EQ(test::get_bytes(u"%program_files%/Maker/file"), "x") << "a file was touched";
}
