// The device's clipboard: Unicode text handed over as local memory, one
// opener at a time, and one clipboard for every process of the device.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "TestDevice.h"

namespace {

using tess::testing::ChildProcess;

// Copies the text into a fixed local block with room for one more unit, the terminating zero,
// which a string_view need not have. The caller owns the block until SetClipboardData accepts it;
// from then on it belongs to the clipboard and must not be freed here.
HANDLE text_block(std::u16string_view text) {
    size_t bytes = (text.size() + 1) * sizeof(char16_t);
    auto* block = static_cast<char16_t*>(LocalAlloc(LMEM_FIXED, bytes));
    std::memcpy(block, text.data(), text.size() * sizeof(char16_t));
    block[text.size()] = 0;
    return block;
}

// False when any step fails. The block is allocated only once EmptyClipboard has succeeded, so a
// failure there leaves nothing to free.
bool put_text(std::u16string_view text) {
    if (!OpenClipboard(nullptr))
        return false;
    bool ok = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, text_block(text)) != nullptr;
    // CloseClipboard stands first so that it runs even when ok is false; the other way round, a
    // failed set would leave the clipboard open for the calls that follow.
    return CloseClipboard() && ok;
}

// The text on the clipboard, or "<none>" when it holds none.
std::u16string take_text() {
    // A refused open gives a text of its own, so a failing comparison tells it apart from an empty
    // clipboard.
    if (!OpenClipboard(nullptr))
        return u"<closed>";
    std::u16string text = u"<none>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        SIZE_T size = LocalSize(h);
        // LocalSize counts bytes with the terminator: 20 bytes are 10 units, of which 9 are text.
        // A block of fewer than two bytes gives length 0 instead of wrapping below zero.
        text.assign(static_cast<const char16_t*>(h), size / 2 > 0 ? size / 2 - 1 : 0);
    }
    CloseClipboard();
    return text;
}

class ClipboardTest : public ::testing::Test {
  protected:
    tess::device::TestDevice device_;
};

TEST_F(ClipboardTest, TextPutIsTextTakenWithItsTerminatingZero) {
    ASSERT_TRUE(put_text(u"caf\u00e9 line"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(h, nullptr);
    // Nine characters and the terminating zero make ten units.
    EXPECT_EQ(LocalSize(h), 10u * sizeof(char16_t));
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(h)), u"caf\u00e9 line");
    // Asked again while open, the same block comes back.
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), h);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, EmptyingDropsEveryFormat) {
    ASSERT_TRUE(put_text(u"old"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
    EXPECT_EQ(take_text(), u"<none>");
}

TEST_F(ClipboardTest, EveryCallButOpenFailsWhileClosed) {
    // Every set below is refused, so the block stays the test's own and is freed at the end.
    HANDLE block = text_block(u"x");
    EXPECT_FALSE(EmptyClipboard());
    // Read straight after the failing call, before another call can replace the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_FALSE(CloseClipboard());
    LocalFree(block);
}

TEST_F(ClipboardTest, SecondOpenIsRefusedUntilClosed) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
}

// A stack address and null stand for pointers that LocalAlloc did not return.
TEST_F(ClipboardTest, DataThatIsNotLocalMemoryIsRefused) {
    char16_t on_stack[] = u"no";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, on_stack), nullptr);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);
    CloseClipboard();
}

TEST_F(ClipboardTest, DamagedContentReadsAsEmpty) {
    ASSERT_TRUE(put_text(u"fine"));
    // The lengths are given because the bytes contain zeros; without them each string would end at
    // its first zero.
    const std::string cases[] = {
        std::string("CLIP", 4),                                 // magic only, no count
        std::string("XXXX\1\0\0\0", 8),                         // not our magic
        std::string("CLIP\1\0\0\0\x0d\0\0\0\xff\xff\0\0", 16),  // a record longer than the file
        std::string("CLIP\xff\xff\xff\xff", 8),                 // a count with nothing behind it
    };
    for (const std::string& bytes : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before take_text opens the clipboard.
        std::ofstream(device_.root() / ".system" / "clipboard", std::ios::binary | std::ios::trunc)
            << bytes;
        EXPECT_EQ(take_text(), u"<none>") << testing::PrintToString(bytes);
    }
}

// The other side of the cross-process test, run as a second process.
TEST(ClipboardChild, Side) {
    // An ordinary run of the whole program reaches this test too, without a device to join, and
    // must pass over it.
    if (ChildProcess::device().empty())
        GTEST_SKIP() << "run by ClipboardTest.OneClipboardForEveryProcessOfTheDevice";
    tess::device::Device::boot(ChildProcess::device());
    const char* mode = std::getenv("TESS_CLIPBOARD_MODE");
    // The parent picks the role through the environment. In the "refused" role the parent still
    // holds the clipboard, so the text checks below are not reached.
    if (mode != nullptr && std::string(mode) == "refused") {
        EXPECT_FALSE(OpenClipboard(nullptr));
        return;
    }
    EXPECT_EQ(take_text(), u"from the first");
    EXPECT_TRUE(put_text(u"from the second"));
}

TEST_F(ClipboardTest, OneClipboardForEveryProcessOfTheDevice) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    {
        ChildProcess child("ClipboardChild.Side", device_.root(), {"TESS_CLIPBOARD_MODE=refused"});
        // A failed expectation in the child makes its exit code nonzero, which is how it reaches
        // this process. Waiting here also keeps the clipboard held for the child's whole run.
        EXPECT_EQ(child.wait(), 0) << "the second process opened the clipboard held by the first";
    }
    ASSERT_TRUE(CloseClipboard());
    ASSERT_TRUE(put_text(u"from the first"));
    {
        // The clipboard has to be closed by now, since the child opens it twice: once to read the
        // first text and once to replace it.
        ChildProcess child("ClipboardChild.Side", device_.root());
        EXPECT_EQ(child.wait(), 0);
    }
    EXPECT_EQ(take_text(), u"from the second");
}

TEST(LocalMemory, SizeIsKnownOnlyForLiveBlocks) {
    HLOCAL block = LocalAlloc(LPTR, 6);
    EXPECT_EQ(LocalSize(block), 6u);
    int outside = 0;
    // The address of a local variable is no block from LocalAlloc and has size 0, the same answer
    // a freed block gives below.
    EXPECT_EQ(LocalSize(&outside), 0u);
    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(LocalSize(block), 0u);
}

}  // namespace
