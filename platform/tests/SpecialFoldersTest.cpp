/*
 * Checks that folder numbers lead to fixed paths on the device and that those folders exist. A
 * number is resolved directly and again through an item list, and the two answers must agree.
 * Unknown numbers fail, and a removed folder returns when creation is asked for.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestDevice.h"

using tess::device::TestDevice;

TEST(SpecialFolders, NumberedFoldersAreDevicePathsThatExist) {
    TestDevice device;
    struct Case {
        int number;
        const char16_t* path;
    };
    for (Case c :
         {Case{CSIDL_PROGRAMS, u"\\Windows\\Start Menu\\Programs"},
          Case{CSIDL_PERSONAL, u"\\My Documents"}, Case{CSIDL_STARTUP, u"\\Windows\\StartUp"},
          Case{CSIDL_STARTMENU, u"\\Windows\\Start Menu"}, Case{CSIDL_WINDOWS, u"\\Windows"},
          Case{CSIDL_PROGRAM_FILES, u"\\Program Files"}}) {
        WCHAR path[MAX_PATH] = {};
        // FALSE asks for no creation, so the attribute check below sees the folder as the boot
        // left it.
        ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, c.number, FALSE)) << c.number;
        EXPECT_EQ(std::u16string(path), c.path);
        // The item-list route gives the same path.
        LPITEMIDLIST list = nullptr;
        ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, c.number, &list), S_OK);
        WCHAR from_list[MAX_PATH] = {};
        EXPECT_TRUE(SHGetPathFromIDList(list, from_list));
        EXPECT_EQ(std::u16string(from_list), c.path);
        // The caller owns the item list and frees it.
        ILFree(list);
        EXPECT_EQ(GetFileAttributesW(path), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY))
            << "a booted device has its folders";
    }
    EXPECT_EQ(GetFileAttributesW(u"\\Temp"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    WCHAR path[MAX_PATH];
    EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x1234, TRUE));
    // Starts as a non-null value that is never followed, so null afterwards proves the failed call
    // cleared it.
    LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(&path);
    EXPECT_TRUE(FAILED(SHGetSpecialFolderLocation(nullptr, 0x1234, &list)));
    EXPECT_EQ(list, nullptr);
}

TEST(SpecialFolders, ARemovedFolderIsMadeOnRequest) {
    TestDevice device;
    ASSERT_TRUE(RemoveDirectoryW(u"\\My Documents"));
    WCHAR path[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_EQ(GetFileAttributesW(path), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}
