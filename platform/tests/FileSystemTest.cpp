/*
 * Checks folder, attribute, delete and move calls against a scratch device. Calls go in through
 * device paths, often in another letter case, and the outcome is read back from the host folder
 * under the device root. The steps of a test build on one another, so a file or folder made early
 * is what a later call collides with, renames or removes.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "TestDevice.h"

using tess::device::TestDevice;
using tess::test::device_write;
using tess::test::host_read;
using tess::test::host_write;
namespace fs = std::filesystem;

TEST(FileSystem, FoldersAndAttributes) {
    TestDevice device;
    EXPECT_TRUE(CreateDirectoryW(u"\\Data", nullptr));
    // Names are compared without regard to case, so \DATA collides with the \Data just made.
    EXPECT_FALSE(CreateDirectoryW(u"\\DATA", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last part of a path is created; a missing parent is an error of its own.
    EXPECT_FALSE(CreateDirectoryW(u"\\No\\Such", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // This file is what makes the folder non-empty for the removal below, and it has to go before
    // the folder can.
    ASSERT_TRUE(device_write(u"\\data\\f.txt", "abc"));
    EXPECT_EQ(GetFileAttributesW(u"\\DATA"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesW(u"\\Data\\F.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(u"\\Data\\g.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(RemoveDirectoryW(u"\\Data"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    // Each call refuses the other's kind with its own code: RemoveDirectoryW on a file gives
    // ERROR_DIRECTORY, DeleteFileW on a folder gives ERROR_ACCESS_DENIED.
    EXPECT_FALSE(RemoveDirectoryW(u"\\Data\\f.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_FALSE(DeleteFileW(u"\\Data"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(DeleteFileW(u"\\data\\F.txt"));
    EXPECT_FALSE(DeleteFileW(u"\\data\\F.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectoryW(u"\\data"));
    EXPECT_FALSE(fs::exists(device.root() / "Data"));
    // The root itself cannot be removed.
    EXPECT_FALSE(RemoveDirectoryW(u"\\"));
}

TEST(FileSystem, MovesReplaceOnlyWhenAsked) {
    TestDevice device;
    auto temp = device.root() / "Temp";
    host_write(temp / "new.tmp", "new");
    host_write(temp / "Old.ini", "old");
    // The host file is Old.ini, so the collision is found although the call spells it old.ini.
    EXPECT_FALSE(MoveFileW(u"\\Temp\\new.tmp", u"\\Temp\\old.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Without MOVEFILE_REPLACE_EXISTING the extended call refuses an existing target just as
    // MoveFileW does.
    EXPECT_FALSE(MoveFileExW(u"\\Temp\\new.tmp", u"\\Temp\\old.ini", 0));
    EXPECT_EQ(host_read(temp / "Old.ini"), "old");
    EXPECT_TRUE(MoveFileExW(u"\\Temp\\new.tmp", u"\\Temp\\old.ini",
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(host_read(temp / "Old.ini"), "new") << "the existing name keeps its spelling";
    EXPECT_FALSE(fs::exists(temp / "new.tmp"));
    EXPECT_TRUE(MoveFileW(u"\\Temp\\Old.ini", u"\\Temp\\renamed.ini"));
    EXPECT_EQ(host_read(temp / "renamed.ini"), "new");
    // Source and target name the same entry once case is ignored, so the check for an existing
    // target must not count the file against itself.
    EXPECT_TRUE(MoveFileW(u"\\Temp\\renamed.ini", u"\\Temp\\RENAMED.ini"))
        << "a change of case only is a rename";
    EXPECT_TRUE(fs::exists(temp / "RENAMED.ini"));
    EXPECT_FALSE(MoveFileW(u"\\Temp\\missing", u"\\Temp\\x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A folder moves, but never over anything.
    fs::create_directories(temp / "dir");
    // The replace flag covers files only: neither a folder onto a file nor a file onto a folder
    // goes through.
    EXPECT_FALSE(MoveFileExW(u"\\Temp\\dir", u"\\Temp\\RENAMED.ini", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(MoveFileExW(u"\\Temp\\RENAMED.ini", u"\\Temp\\dir", MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(MoveFileW(u"\\Temp\\dir", u"\\Temp\\dir2"));
    EXPECT_TRUE(fs::is_directory(temp / "dir2"));
}
