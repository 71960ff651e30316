// The system's plain edit window: its text is the window text, typing edits
// it at the selection, and every change reaches the parent as EN_CHANGE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"

namespace {

// Gives each test a visible parent window and one child edit with id 7. The handler records the
// EN_CHANGE notices the parent receives, so a test acts on edit_ through messages and then
// compares changes_, the window text and the selection. The handler matches on parent_, so the
// parent has to be created first.
class EditWindowTest : public tess::testing::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent_ = make(WS_VISIBLE, {0, 0, 200, 100});
        handler() = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (h == parent_ && m == WM_COMMAND && HIWORD(w) == EN_CHANGE) {
                // The text is read while the notice is being handled, which proves that the edit
                // already holds the new text when it tells its parent.
                changes_.push_back(
                    {LOWORD(w), reinterpret_cast<HWND>(l), text(reinterpret_cast<HWND>(l))});
                return 0;
            }
            return std::nullopt;
        };
        // For a child window the menu argument carries the control id, so the 7 comes back in the
        // low word of WM_COMMAND.
        edit_ =
            CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 5,
                            5, 100, 30, parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        ASSERT_NE(edit_, nullptr);
    }

    static std::u16string text(HWND window) {
        char16_t buffer[256] = {};
        GetWindowTextW(window, buffer, 256);
        return buffer;
    }
    void type(std::u16string_view chars) {
        for (char16_t c : chars)
            SendMessageW(edit_, WM_CHAR, c, 0);
    }
    std::pair<DWORD, DWORD> selection() {
        // 99 is beyond the texts used here, so a message that fills in nothing cannot pass for a
        // caret at 0.
        DWORD start = 99, end = 99;
        SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    struct Change {
        WORD id;
        HWND from;
        std::u16string text;
    };
    HWND parent_ = nullptr;
    HWND edit_ = nullptr;
    std::vector<Change> changes_;
};

TEST_F(EditWindowTest, ClassIsThereWithoutRegistration) {
    // The window was created as "EDIT", but the class reports its own lowercase spelling.
    char16_t name[16] = {};
    GetClassNameW(edit_, name, 16);
    EXPECT_EQ(std::u16string(name), u"edit");
}

TEST_F(EditWindowTest, EveryTypedCharacterIsOneChangeWithTheNewText) {
    type(u"ab");
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_EQ(changes_[0].id, 7);
    EXPECT_EQ(changes_[0].from, edit_);
    EXPECT_EQ(changes_[0].text, u"a");
    EXPECT_EQ(changes_[1].text, u"ab");
    EXPECT_EQ(text(edit_), u"ab");
}

TEST_F(EditWindowTest, EditingAtTheSelection) {
    // Each row starts from "hello". Replacing 1 to 4 keeps "h" and "o" around the X and leaves the
    // caret at 2; a backspace at 3 removes the second "l" and leaves it at 2. The pair 0, -1
    // selects the whole text, and an end of 99 is cut to 5, so "!" replaces "llo".
    struct Case {
        const char* name;
        int start, end;
        std::u16string typed;
        std::u16string expected;
        std::pair<DWORD, DWORD> after;
    } cases[] = {
        {"typing replaces the selection", 1, 4, u"X", u"hXo", {2, 2}},
        {"a reversed selection is the same range", 4, 1, u"X", u"hXo", {2, 2}},
        {"backspace deletes the character before the caret", 3, 3, u"\b", u"helo", {2, 2}},
        {"backspace at the start does nothing", 0, 0, u"\b", u"hello", {0, 0}},
        {"backspace deletes a selection", 0, -1, u"\b", u"", {0, 0}},
        {"control characters are not text", 5, 5, u"\r\t\x1b", u"hello", {5, 5}},
        {"an end beyond the text is the end", 2, 99, u"!", u"he!", {3, 3}},
    };
    for (const Case& c : cases) {
        // Text and selection are both set anew, so no row depends on the edit or caret the row
        // before it left.
        SetWindowTextW(edit_, u"hello");
        SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(c.start), static_cast<LPARAM>(c.end));
        type(c.typed);
        EXPECT_EQ(text(edit_), c.expected) << c.name;
        EXPECT_EQ(selection(), c.after) << c.name;
    }
}

TEST_F(EditWindowTest, DeleteKeyAndArrows) {
    SetWindowTextW(edit_, u"abc");
    // End puts the caret at 3 and Left moves it to 2, so Delete removes the "c" after it.
    SendMessageW(edit_, WM_KEYDOWN, VK_END, 0);
    SendMessageW(edit_, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(edit_, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(text(edit_), u"ab");
    SendMessageW(edit_, WM_KEYDOWN, VK_DELETE, 0);  // at the end: nothing after the caret
    EXPECT_EQ(text(edit_), u"ab");
    SendMessageW(edit_, WM_KEYDOWN, VK_HOME, 0);
    SendMessageW(edit_, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{1, 1}));
}

TEST_F(EditWindowTest, ReadOnlyRefusesTypingButNotTheProgram) {
    SetWindowTextW(edit_, u"keep");
    EXPECT_TRUE(SendMessageW(edit_, EM_SETREADONLY, TRUE, 0));
    EXPECT_NE(GetWindowLongW(edit_, GWL_STYLE) & ES_READONLY, 0);
    // Setting the text above sends a change of its own, which would spoil the empty check below.
    changes_.clear();
    // With the whole text selected, a typed character, a backspace or Delete would each have
    // something to remove, so an intact "keep" means all three were refused.
    SendMessageW(edit_, EM_SETSEL, 0, -1);
    type(u"x\b");
    SendMessageW(edit_, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(text(edit_), u"keep");
    EXPECT_TRUE(changes_.empty());
    SetWindowTextW(edit_, u"set");
    EXPECT_EQ(text(edit_), u"set");
    // A text set by the program is reported to the parent even while the edit is read-only.
    ASSERT_EQ(changes_.size(), 1u);
    SendMessageW(edit_, EM_SETREADONLY, FALSE, 0);
    SendMessageW(edit_, EM_SETSEL, 3, 3);
    type(u"!");
    EXPECT_EQ(text(edit_), u"set!");
}

TEST_F(EditWindowTest, InputModeIsKept) {
    // A new edit starts in EIM_SPELL. The mode to set travels in lParam, and the current one comes
    // back as the message result.
    EXPECT_EQ(SendMessageW(edit_, EM_GETINPUTMODE, 0, 0), EIM_SPELL);
    SendMessageW(edit_, EM_SETINPUTMODE, 0, EIM_NUMBERS);
    EXPECT_EQ(SendMessageW(edit_, EM_GETINPUTMODE, 0, 0), EIM_NUMBERS);
}

}  // namespace
