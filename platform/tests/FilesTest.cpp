/*
 * Checks opening, reading, writing, seeking and sharing of files through the platform calls. Each
 * test sets up its own scratch device, opens device paths with open_file and compares results and
 * last errors; some also read the file back on the host. GetLastError holds just the latest
 * outcome, so it is read right after the call it belongs to. Handles are closed within a test
 * because an open one restricts later opens of the same file.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileTestSupport.h"
#include "TestDevice.h"
#include "Utf.h"

using tess::device::TestDevice;
using tess::test::host_read;
using tess::test::host_write;

namespace {

// Leaves out the security, attribute and template arguments, which stay the same throughout these
// tests.
HANDLE open_file(LPCWSTR path, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TEST(Files, CreationDispositions) {
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD error;
        const char* content_after;  // null: no file
    };
    // CREATE_ALWAYS and OPEN_ALWAYS succeed on an existing file and still report
    // ERROR_ALREADY_EXISTS, so that code alone is no failure. They differ in the content: the
    // first empties the file, the second keeps "old".
    const Case cases[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    for (const Case& c : cases) {
        // A fresh device for each row keeps the file of one row from existing in the next.
        TestDevice device;
        auto host = device.root() / "Temp" / "f.txt";
        if (c.exists) {
            host_write(host, "old");
        }
        // A nonzero value beforehand shows that a successful open sets the last error to zero
        // itself instead of leaving it alone.
        SetLastError(12345);
        HANDLE file = open_file(u"\\Temp\\f.txt", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
        SCOPED_TRACE(testing::Message()
                     << "disposition " << c.disposition << " exists " << c.exists);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(GetLastError(), c.error);
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(file));
        }
        // A failed open must not leave a new file behind, so the rows with null content expect
        // none on the host.
        EXPECT_EQ(std::filesystem::exists(host), c.content_after != nullptr);
        if (c.content_after != nullptr) {
            EXPECT_EQ(host_read(host), c.content_after);
        }
    }
}

TEST(Files, ReadWriteSeekAndSize) {
    TestDevice device;
    HANDLE file = open_file(u"/Temp/data.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(file, "0123456789", 10, &n, nullptr));
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    struct Seek {
        LONG distance;
        DWORD method;
        DWORD position;
    };
    // The steps build on each other in a 10-byte file: 2, then 2+3=5, then 10-4=6, then 6-1=5,
    // then 20, which is allowed although it lies past the end.
    for (Seek s : {Seek{2, FILE_BEGIN, 2}, Seek{3, FILE_CURRENT, 5}, Seek{-4, FILE_END, 6},
                   Seek{-1, FILE_CURRENT, 5}, Seek{20, FILE_BEGIN, 20}}) {
        EXPECT_EQ(SetFilePointer(file, s.distance, nullptr, s.method), s.position);
        // INVALID_SET_FILE_POINTER can also be the low half of a real position, so callers tell
        // success by the last error, which has to be NO_ERROR here.
        EXPECT_EQ(GetLastError(), NO_ERROR);
    }
    // The refused seek leaves the position past the end, which is why the read that follows finds
    // no bytes.
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // Reading past the end succeeds with no bytes; reading across it gives the rest.
    char buffer[16] = {};
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(n, 0u);
    // From position 7 of 10 only three bytes remain, although the buffer asks for 16.
    SetFilePointer(file, 7, nullptr, FILE_BEGIN);
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "789");
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
}

TEST(Files, HandlesAreCheckedForKindStateAndAccess) {
    TestDevice device;
    // OPEN_ALWAYS creates the missing file even though the handle may only read.
    HANDLE reader = open_file(u"\\Temp\\r.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_ALWAYS);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Flushing needs write access, so a handle opened for reading is refused.
    EXPECT_FALSE(FlushFileBuffers(reader));
    EXPECT_TRUE(CloseHandle(reader));
    // Closed, forged and foreign handles fail cleanly.
    char byte;
    // reader was closed just above and serves here as a stale value beside the invalid, null and
    // made-up ones.
    for (HANDLE bad :
         {reader, INVALID_HANDLE_VALUE, HANDLE{nullptr}, reinterpret_cast<HANDLE>(0x1234)}) {
        EXPECT_FALSE(ReadFile(bad, &byte, 1, &n, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
    }
    EXPECT_FALSE(CloseHandle(reader));
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(u"\\Temp\\*", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The search handle is open and valid but of another kind, so a file call has to check the
    // kind and not just that the handle exists.
    EXPECT_FALSE(ReadFile(search, &byte, 1, &n, nullptr));
    EXPECT_FALSE(CloseHandle(search));  // a search is closed by FindClose only
    // Succeeds only if the refused CloseHandle above left the search open.
    EXPECT_TRUE(FindClose(search));
}

TEST(Files, NamesAreCaseInsensitiveAndKeepTheirCase) {
    TestDevice device;
    // CREATE_ALWAYS makes a file but not its folders, so the write fails until Olmo exists.
    EXPECT_FALSE(tess::test::device_write(u"\\PROGRAM FILES\\Olmo\\Layouts.INI", "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    ASSERT_TRUE(CreateDirectoryW(u"\\PROGRAM FILES\\Olmo", nullptr));
    ASSERT_TRUE(tess::test::device_write(u"\\PROGRAM FILES\\Olmo\\Layouts.INI", "x"));
    EXPECT_EQ(host_read(device.root() / "Program Files" / "Olmo" / "Layouts.INI"), "x");
    HANDLE file = open_file(u"\\program files\\OLMO\\layouts.ini", GENERIC_READ, FILE_SHARE_READ,
                            OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // Rewriting under another spelling replaces the one file.
    ASSERT_TRUE(tess::test::device_write(u"/program files/olmo/LAYOUTS.ini", "yz"));
    // The new content sits under the first spelling, so opening by another spelling neither
    // renames the file nor adds a second one.
    EXPECT_EQ(host_read(device.root() / "Program Files" / "Olmo" / "Layouts.INI"), "yz");
}

TEST(Files, BadPathsFailWithThePlatformsErrors) {
    TestDevice device;
    std::filesystem::create_directories(device.root() / "Folder");
    struct Case {
        const char16_t* path;
        DWORD error;
    };
    // A missing parent folder and a missing file have different codes, and a folder opened as a
    // file is access denied. Climbing above the root, a wildcard or a colon makes the name itself
    // invalid, whatever exists on disk.
    for (Case c : {Case{u"\\Folder", ERROR_ACCESS_DENIED}, Case{u"\\", ERROR_ACCESS_DENIED},
                   Case{u"\\Missing\\f.txt", ERROR_PATH_NOT_FOUND},
                   Case{u"\\Folder\\missing.txt", ERROR_FILE_NOT_FOUND},
                   Case{u"\\Folder\\..\\..\\etc\\passwd", ERROR_INVALID_NAME},
                   Case{u"\\a*.txt", ERROR_INVALID_NAME}, Case{u"\\c:x", ERROR_INVALID_NAME},
                   Case{u"", ERROR_PATH_NOT_FOUND}}) {
        HANDLE file = open_file(c.path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        EXPECT_EQ(file, INVALID_HANDLE_VALUE) << tess::platform::to_utf8(c.path);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST(Files, ShareModesDecideWhetherASecondOpenSucceeds) {
    struct Case {
        DWORD access1, share1, access2, share2;
        bool second_opens;
    };
    constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ,
                    SW = FILE_SHARE_WRITE;
    // Sharing is checked both ways: the first handle must share what the second asks for, and the
    // second must share what the first already holds. In the third row the first handle shares
    // reading, but the second does not share the writing in progress, so it fails; adding SW in
    // the fourth row lets it in.
    const Case cases[] = {
        {R, SR, R, SR, true},
        {R, SR, W, SR, false},
        {W, SR, R, SR, false},
        {W, SR, R, SR | SW, true},
        {W, SR, W, SR | SW, false},
        {R, 0, R, SR, false},
        {R | W, SR | SW, R | W, SR | SW, true},
        {R, SR | SW, W, SR, true},
    };
    TestDevice device;
    for (const Case& c : cases) {
        // The first row creates the file and later rows reopen it, so both handles must be closed
        // before the next row begins.
        HANDLE first = open_file(u"\\Temp\\s.txt", c.access1, c.share1, OPEN_ALWAYS);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        HANDLE second = open_file(u"\\Temp\\s.txt", c.access2, c.share2, OPEN_EXISTING);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second_opens)
            << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2;
        if (second != INVALID_HANDLE_VALUE) {
            CloseHandle(second);
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        }
        CloseHandle(first);
    }
    // Closing the handle lifts its marks.
    HANDLE again = open_file(u"\\Temp\\s.txt", GENERIC_WRITE, 0, OPEN_EXISTING);
    // Sharing nothing works only when no other handle is open, so this catches a mark left by the
    // rows above.
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
}

TEST(Files, ShareModesHoldAcrossProcesses) {
    TestDevice device;
    HANDLE writer = open_file(u"\\Temp\\p.txt", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    pid_t child = fork();
    if (child == 0) {
        // The writer shares reading only, so a second writer is refused, while a reader that
        // accepts the existing writer gets in.
        HANDLE second = open_file(u"\\Temp\\p.txt", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
        HANDLE reader = open_file(u"\\Temp\\p.txt", GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
        // _exit skips destructors and exit handlers, so the child neither tears down the parent's
        // device nor reports test results; its verdict travels in the exit code.
        _exit(second == INVALID_HANDLE_VALUE && reader != INVALID_HANDLE_VALUE ? 0 : 1);
    }
    int status = 0;
    // The parent waits before closing writer, so the file is still held while the child tries its
    // opens.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    CloseHandle(writer);
}
