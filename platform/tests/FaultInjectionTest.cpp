/*
 * Makes chosen file operations fail and checks what is left on disk. FaultInjection is armed with
 * an operation, a call number and an error kind, then ordinary file calls run into the fault. The
 * armed state is reached through static calls and would carry over into other tests, so a Disarm
 * object clears it on the way out.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "FaultInjection.h"
#include "FileTestSupport.h"
#include "TestDevice.h"

using tess::device::FaultInjection;
using tess::device::FaultKind;
using tess::device::FaultOp;
using tess::device::TestDevice;
using tess::test::host_read;

namespace {

// Clears the faults in its destructor, so a failed ASSERT, which returns early, still leaves
// nothing armed.
struct Disarm {
    ~Disarm() { FaultInjection::clear(); }
};

// The atomic rewrite as a caller does it: temporary file, flush, replacing move.
bool rewrite(const std::string& text) {
    HANDLE file = CreateFileW(u"\\Temp\\s.tmp", GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < text.size(); i += 4) {  // several writes, as a text writer makes
        DWORD n = 0;
        std::string part = text.substr(i, 4);
        // Once a write fails, the short circuit skips the later writes, the flush and the move, so
        // the last error stays that of the fault.
        ok = ok && WriteFile(file, part.data(), static_cast<DWORD>(part.size()), &n, nullptr);
    }
    ok = ok && FlushFileBuffers(file);
    // CloseHandle stands first so that the handle is closed even when ok is already false.
    ok = CloseHandle(file) && ok;
    return ok && MoveFileExW(u"\\Temp\\s.tmp", u"\\Temp\\s.ini", MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

TEST(FaultInjection, AFailedRewriteLeavesTheOldFileWhole) {
    Disarm disarm;
    TestDevice device;
    ASSERT_TRUE(rewrite("old content"));
    struct Case {
        FaultOp op;
        uint32_t nth;
        FaultKind kind;
        DWORD error;
    };
    // The new text has 17 characters and goes out in five writes, so failing the third leaves 8
    // bytes in the temporary file. The target is touched only by the final move, so each row
    // expects it to keep the old content.
    for (Case c : {Case{FaultOp::Write, 1, FaultKind::DiskFull, ERROR_DISK_FULL},
                   Case{FaultOp::Write, 3, FaultKind::IoError, ERROR_WRITE_FAULT},
                   Case{FaultOp::Flush, 1, FaultKind::IoError, ERROR_WRITE_FAULT},
                   Case{FaultOp::Move, 1, FaultKind::DiskFull, ERROR_DISK_FULL}}) {
        FaultInjection::fail_nth(c.op, c.nth, c.kind);
        SetLastError(0);
        EXPECT_FALSE(rewrite("brand new content"));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(host_read(device.root() / "Temp" / "s.ini"), "old content");
        FaultInjection::clear();
    }
    EXPECT_TRUE(rewrite("brand new content")) << "faults fire once unless sticky";
    EXPECT_EQ(host_read(device.root() / "Temp" / "s.ini"), "brand new content");
}

TEST(FaultInjection, DiskFullStoresPartOfTheWriteAndCanStayFull) {
    Disarm disarm;
    TestDevice device;
    HANDLE file =
        CreateFileW(u"\\Temp\\f.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The last argument keeps the fault armed after it first fires, so the third write fails as
    // well.
    FaultInjection::fail_nth(FaultOp::Write, 2, FaultKind::DiskFull, true);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(file, "abcd", 4, &n, nullptr));
    EXPECT_FALSE(WriteFile(file, "efgh", 4, &n, nullptr));
    // A full disk takes half of the four bytes here: "ef" and later "ij" are stored after "abcd",
    // which gives the eight bytes compared at the end.
    EXPECT_EQ(n, 2u);
    EXPECT_FALSE(WriteFile(file, "ijkl", 4, &n, nullptr));
    EXPECT_EQ(FaultInjection::calls(FaultOp::Write), 3u);
    CloseHandle(file);
    EXPECT_EQ(host_read(device.root() / "Temp" / "f.bin"), "abcdefij");
}
