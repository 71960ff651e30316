// The edit field of a Smartphone: a platform edit window over the field
// that takes the typing, the field's text kept in step with it.
#include "skin/controls/edit/ControlEditNativeImpl.h"

#include <gtest/gtest.h>

#include "skin/controls/edit/ControlEdit.h"
#include "skin/controls/edit/tests/EditFormFixture.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;

namespace {

// The form stands before the field because the field is built on it; the reverse order of
// destruction then removes the field while the form still exists. The cast in edit() relies on the
// smartphone device, which makes the field choose the native implementation.
struct NativeField {
    EditForm f{smartphone_device()};
    ControlEdit field{f.form, u"field"};  // (10, 10) 100 x 24
    HWND edit() const { return static_cast<ControlEditNativeImpl&>(field.impl()).window(); }
    std::u16string window_text() const {
        char16_t buffer[128] = {};
        GetWindowTextW(edit(), buffer, 128);
        return buffer;
    }
};

}  // namespace

TEST(ControlEditNativeImpl, APlatformEditWindowLiesOverTheField) {
    NativeField n;
    EXPECT_FALSE(n.field.impl().draws_itself());
    ASSERT_NE(n.edit(), nullptr);
    char16_t name[16] = {};
    GetClassNameW(n.edit(), name, 16);
    EXPECT_EQ(std::u16string(name), u"edit");
    EXPECT_EQ(GetParent(n.edit()), n.f.window());
    LONG style = GetWindowLongW(n.edit(), GWL_STYLE);
    for (LONG bit : {WS_CHILD, WS_BORDER, WS_TABSTOP, LONG{ES_AUTOHSCROLL}})
        EXPECT_NE(style & bit, 0) << bit;
    RECT r{};
    GetWindowRect(n.edit(), &r);
    // GetWindowRect answers in screen coordinates, so the client origin of the form is subtracted
    // to compare with the field's place in the form.
    POINT origin{0, 0};
    ClientToScreen(n.f.window(), &origin);
    EXPECT_EQ(r.left - origin.x, 10);
    EXPECT_EQ(r.top - origin.y, 10);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 24);
    // A child counts as visible only if its parents are, so a hidden form window excuses a hidden
    // edit window.
    EXPECT_TRUE(IsWindowVisible(n.edit()) || !IsWindowVisible(n.f.window()));
    EXPECT_NE(n.f.skin.device.log().find(u"ControlEditNativeImpl::ControlEditNativeImpl hwnd="),
              std::u16string::npos);
}

TEST(ControlEditNativeImpl, TypingInTheWindowIsOneTextChangePerCharacter) {
    NativeField n;
    // SendMessageW returns after the window has handled the character, so each EN_CHANGE has
    // reached the field before the next character is sent.
    for (char16_t c : std::u16string(u"abc"))
        SendMessageW(n.edit(), WM_CHAR, c, 0);
    EXPECT_EQ(n.field.text(), u"abc");
    EXPECT_EQ(n.f.text_changes(), 3);
    // The line for "ab" proves that the field was told after the second character, not just once
    // at the end.
    EXPECT_NE(n.f.skin.device.log().find(u"ControlEditNativeImpl::on_en_change text=ab\n"),
              std::u16string::npos);
    // The field's own keys and typing do nothing on a Smartphone.
    EXPECT_FALSE(n.field.on_text(u"x"));
    EXPECT_EQ(n.field.text(), u"abc");
}

TEST(ControlEditNativeImpl, TheProgramsTextReachesTheWindowWithoutAnEcho) {
    NativeField n;
    n.field.set_text(u"from the program");
    EXPECT_EQ(n.window_text(), u"from the program");
    EXPECT_EQ(n.f.text_changes(), 1) << "the window's change notice brings nothing new";
}

TEST(ControlEditNativeImpl, ReadOnlyAndInputModeReachTheWindowWhenItIsMade) {
    NativeField n;
    // The setters come before reload_properties, and the window is asked for again afterwards, so
    // the checks look at the window in use after the reload.
    n.field.set_read_only(true);
    n.field.set_input_mode(u"Numbers");
    n.field.reload_properties();
    EXPECT_NE(GetWindowLongW(n.edit(), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(SendMessageW(n.edit(), EM_GETINPUTMODE, 0, 0), EIM_NUMBERS);
    // Going back to text shows that the mode follows the property in both directions.
    n.field.set_input_mode(u"TextDefault");
    n.field.reload_properties();
    EXPECT_EQ(SendMessageW(n.edit(), EM_GETINPUTMODE, 0, 0), EIM_TEXT);
}

TEST(ControlEditNativeImpl, FocusGoesToTheWindowWithItsTextSelected) {
    NativeField n;
    n.field.set_text(u"hello");
    // Activity and focus are asked for before the form is shown; the checks come after show().
    n.f.form.set_active(true);
    n.field.request_focus();
    n.f.show();
    EXPECT_EQ(GetFocus(), n.edit());
    // The 9s are values the right answer cannot have, so a message that writes nothing fails the
    // test. For "hello" the whole text is 0 to 5.
    DWORD start = 9, end = 9;
    SendMessageW(n.edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    EXPECT_NE(n.f.skin.device.log().find(u"ControlEditNativeImpl::WM_SETFOCUS"),
              std::u16string::npos);
}

TEST(ControlEditNativeImpl, TheWindowGoesWithTheField) {
    // The form is declared outside the block so that it outlives the field, and the handle is kept
    // apart because the implementation that knows it goes with the field.
    EditForm f{smartphone_device()};
    HWND edit = nullptr;
    {
        ControlEdit field{f.form, u"field"};
        edit = static_cast<ControlEditNativeImpl&>(field.impl()).window();
        ASSERT_TRUE(IsWindow(edit));
    }
    EXPECT_FALSE(IsWindow(edit));
    // The form's window goes on without the field's hook.
    SendMessageW(f.window(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
}
