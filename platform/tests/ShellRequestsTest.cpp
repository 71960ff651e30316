// The shell's per-window requests (title-bar OK button, input panel
// preference, full screen) and registered window messages.
#include <windows.h>

#include "ShellState.h"
#include "WindowTestSupport.h"

using tess::device::ShellState;

class ShellRequests : public tess::testing::WindowTest {};

TEST_F(ShellRequests, EachWindowKeepsWhatItAskedFor) {
    HWND a = make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND b = make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    int told = 0;
    ShellState::set_listener([&](HWND) { ++told; });
    EXPECT_TRUE(SHDoneButton(a, SHDB_SHOW));
    EXPECT_TRUE(ShellState::of(a).done_button);
    EXPECT_FALSE(ShellState::of(b).done_button);
    EXPECT_TRUE(SHDoneButton(a, SHDB_HIDE));
    EXPECT_FALSE(ShellState::of(a).done_button);
    EXPECT_TRUE(SHSipPreference(b, SIP_DOWN));
    EXPECT_EQ(ShellState::of(b).sip_preference, SIP_DOWN);
    EXPECT_FALSE(ShellState::of(a).sip_preference.has_value());
    EXPECT_TRUE(SHFullScreen(a, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON));
    EXPECT_TRUE(ShellState::of(a).taskbar_hidden);
    EXPECT_TRUE(ShellState::of(a).sip_button_hidden);
    EXPECT_FALSE(ShellState::of(a).start_icon_hidden);
    EXPECT_TRUE(SHFullScreen(a, SHFS_SHOWTASKBAR));
    EXPECT_FALSE(ShellState::of(a).taskbar_hidden);
    EXPECT_TRUE(ShellState::of(a).sip_button_hidden);
    EXPECT_EQ(told, 5);
    ShellState::set_listener(nullptr);
    // A window that is gone asked nothing.
    DestroyWindow(a);
    EXPECT_FALSE(ShellState::of(a).sip_button_hidden);
}

TEST_F(ShellRequests, BadWindowsAndStatesFail) {
    HWND a = make(WS_POPUP, RECT{0, 0, 10, 10});
    HWND stale = make(WS_POPUP, RECT{0, 0, 10, 10});
    DestroyWindow(stale);
    EXPECT_FALSE(SHDoneButton(stale, SHDB_SHOW));
    EXPECT_FALSE(SHDoneButton(nullptr, SHDB_SHOW));
    EXPECT_FALSE(SHDoneButton(a, 0));
    EXPECT_FALSE(SHDoneButton(a, 8));
    EXPECT_FALSE(SHSipPreference(a, static_cast<SIPSTATE>(9)));
    EXPECT_FALSE(SHFullScreen(stale, SHFS_HIDETASKBAR));
    EXPECT_FALSE(ShellState::of(a).done_button);
}

TEST(RegisteredMessages, OneNumberPerNameWhateverItsCase) {
    UINT a = RegisterWindowMessageW(u"TessarineDescribeForm");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageW(u"tessarinedescribeform"), a);
    UINT b = RegisterWindowMessageW(u"SomethingElse");
    EXPECT_NE(b, a);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
    EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
}
