/*
 * Drives focus, capture, activation, subclassing, injected keys, message boxes and system
 * parameters through the window API and checks both return values and the messages that result.
 * Most tests set handler() to a lambda that records the messages of interest and returns nullopt,
 * so that normal handling goes on. The recorded list is then compared as a whole, which checks
 * order and parameters and also that nothing extra arrived. The screen test does without the
 * fixture and builds its own device for each case.
 */
#include <string>
#include <vector>

#include "MessageBoxes.h"
#include "WindowTestSupport.h"

using tess::device::MessageBoxes;
using tess::device::MessagePump;

namespace {

class InputTest : public tess::testing::WindowTest {};

// The defaulted comparison covers all four fields, so an expected list fixes the window and
// parameters of each message as well as the order.
struct Note {
    HWND hwnd;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const Note&) const = default;
};

}  // namespace

TEST_F(InputTest, FocusMovesWithKillAndSetFocus) {
    std::vector<Note> notes;
    handler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_SETFOCUS || m == WM_KILLFOCUS)
            notes.push_back({h, m, w, l});
        return std::nullopt;
    };
    HWND top = make(WS_POPUP, {0, 0, 100, 100});
    HWND a = make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, top);
    HWND b = make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, top);
    // SetFocus returns the window that had the focus before. The top window was made without
    // WS_VISIBLE, so nothing holds the focus yet.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(SetFocus(b), b);  // no change, no messages
    auto wp = [](HWND h) { return reinterpret_cast<WPARAM>(h); };
    // The loser hears first, with the gainer in wparam, then the gainer with the loser in wparam.
    // The first entry carries 0 because no window lost the focus. A fourth entry would mean that
    // setting the focus to b twice had sent something.
    EXPECT_EQ(notes, (std::vector<Note>{{a, WM_SETFOCUS, 0, 0},
                                        {a, WM_KILLFOCUS, wp(b), 0},
                                        {b, WM_SETFOCUS, wp(a), 0}}));
    // A disabled or destroyed focus window loses the focus.
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(b));
    // EnableWindow returns whether the window was disabled before the call, not whether the call
    // succeeded.
    EXPECT_TRUE(EnableWindow(b, TRUE));  // it was disabled
    SetFocus(a);
    DestroyWindow(a);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, CaptureChangesAreAnnounced) {
    std::vector<Note> notes;
    handler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_CAPTURECHANGED)
            notes.push_back({h, m, w, l});
        return std::nullopt;
    };
    HWND a = make(WS_POPUP, {0, 0, 10, 10});
    HWND b = make(WS_POPUP, {0, 0, 10, 10});
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // Only the window that loses the capture is told, with the gainer in lparam, or 0 after
    // ReleaseCapture. The first SetCapture leaves no note, as nobody held the capture.
    EXPECT_EQ(notes, (std::vector<Note>{{a, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(b)},
                                        {b, WM_CAPTURECHANGED, 0, 0}}));
}

TEST_F(InputTest, ActivationGoesToTheWindowShownAndItsFocus) {
    std::vector<Note> notes;
    handler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_ACTIVATE)
            notes.push_back({h, m, w, l});
        return std::nullopt;
    };
    // Creating a window with WS_VISIBLE already activates it, which gives the first of the three
    // expected notes.
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    HWND tool = make(WS_POPUP, {0, 0, 10, 10}, nullptr, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ShowWindow(tool, SW_SHOW);  // a tool window does not take the activation
    HWND b = make(WS_POPUP, {0, 0, 10, 10});
    // The window b was never shown, yet it takes the foreground, the activation and the focus
    // together.
    SetForegroundWindow(b);
    EXPECT_EQ(GetForegroundWindow(), b);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    auto lp = [](HWND h) { return reinterpret_cast<LPARAM>(h); };
    // The old window is deactivated before the new one is activated, and each note names the other
    // window in lparam. No entry mentions the tool window, though it was shown between the two.
    EXPECT_EQ(notes, (std::vector<Note>{{a, WM_ACTIVATE, WA_ACTIVE, 0},
                                        {a, WM_ACTIVATE, WA_INACTIVE, lp(b)},
                                        {b, WM_ACTIVATE, WA_ACTIVE, lp(a)}}));
    // The activated window comes to the front of its band.
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), tool);
}

namespace {
// A window procedure is a plain function pointer and cannot capture, so the procedure to chain to
// is kept in a global. It has to be set before a message reaches the subclass.
WNDPROC g_old = nullptr;
// Adding 100 makes the result tell which procedures ran: the handler alone gives 1, the subclass
// around it gives 101.
LRESULT CALLBACK subclass(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER)
        return 100 + CallWindowProcW(g_old, h, m, w, l);
    return CallWindowProcW(g_old, h, m, w, l);
}
}  // namespace

TEST_F(InputTest, SubclassingThroughTheWindowLongs) {
    handler() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            return 1;
        return std::nullopt;
    };
    HWND w = make(WS_POPUP, {0, 0, 10, 10});
    // The pointer-sized longs carry the procedure itself.
    g_old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&subclass)));
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 101);
    // The 32-bit longs trade tokens that stand for procedures.
    LONG token = GetWindowLongW(w, GWL_WNDPROC);
    // A 32-bit long has no room for a 64-bit pointer, so the token is only widened here and
    // CallWindowProcW finds the procedure behind it. The 101 shows that it stands for the
    // subclass, which was installed when the token was read.
    EXPECT_EQ(
        CallWindowProcW(reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(token)), w, WM_USER, 0, 0),
        101);
    // Going back to the plain procedure first, with 1 as proof, means that the next 101 can only
    // come from the token.
    SetWindowLongPtrW(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_old));
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 1);
    // The return value stands for the previous procedure, so it is not zero. Zero is kept for
    // failure, as the call with 0x1234 shows.
    EXPECT_NE(SetWindowLongW(w, GWL_WNDPROC, token), 0);  // a token installs its procedure
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 101);
    EXPECT_EQ(SetWindowLongW(w, GWL_WNDPROC, 0x1234), 0);  // not a token
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The refused value changed nothing: the subclass is still installed.
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 101);
    SetWindowLongW(w, GWL_STYLE, WS_POPUP | WS_TABSTOP);
    // WS_POPUP is the top bit, so the signed long comes back negative and is cast before the
    // comparison.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)), WS_POPUP | WS_TABSTOP);
}

TEST_F(InputTest, TextsThroughMessages) {
    HWND w = make(WS_POPUP, {0, 0, 10, 10});
    EXPECT_TRUE(SetWindowTextW(w, u"Tessarine settings"));
    WCHAR buffer[8];
    // Eight units hold seven characters and the terminator, and the terminator is not counted in
    // the result. The length asked for below is that of the whole text, 18.
    EXPECT_EQ(GetWindowTextW(w, buffer, 8), 7);  // cut to the buffer, terminated
    EXPECT_EQ(std::u16string(buffer), u"Tessari");
    EXPECT_EQ(GetWindowTextLengthW(w), 18);
}

TEST_F(InputTest, InjectedKeysReachTheFocusAndMoveTheKeyState) {
    std::vector<Note> notes;
    HWND top = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND edit = make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, top);
    SetFocus(edit);
    std::vector<bool> shift_seen;
    // The lparam is left out and noted as 0, so the expected list does not depend on its bits.
    handler() = [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR)
            notes.push_back({h, m, w, 0});
        // The key state is read inside the handler, at the moment of delivery; the sign bit means
        // pressed. Only key-down messages add an entry, so Shift, A, Left and B give true, true,
        // true, false.
        if (m == WM_KEYDOWN)
            shift_seen.push_back(GetKeyState(VK_SHIFT) < 0);
        return std::nullopt;
    };
    // Shift held around a letter and an arrow, all pressed before the
    // window runs: each key still sees the shift state of its moment.
    keybd_event(VK_SHIFT, 0, 0, 0);
    // The asynchronous state changes as soon as the key is injected, while GetKeyState follows the
    // messages taken off the queue.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // not taken off the queue yet
    keybd_event('A', 0, 0, 0);
    keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_LEFT, 0, 0, 0);
    keybd_event(VK_LEFT, 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    keybd_event('B', 0, 0, 0);
    keybd_event('B', 0, KEYEVENTF_KEYUP, 0);
    MessagePump::dispatch_pending();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(shift_seen, (std::vector<bool>{true, true, true, false}));
    // Each WM_CHAR comes right after its key-down and before the key-up, although the key-up was
    // already waiting when the pump started. Shift turns the first letter into 'A', the second
    // arrives as 'b', and the arrow yields no character.
    EXPECT_EQ(notes, (std::vector<Note>{{edit, WM_KEYDOWN, VK_SHIFT, 0},
                                        {edit, WM_KEYDOWN, 'A', 0},
                                        {edit, WM_CHAR, 'A', 0},
                                        {edit, WM_KEYUP, 'A', 0},
                                        {edit, WM_KEYDOWN, VK_LEFT, 0},
                                        {edit, WM_KEYUP, VK_LEFT, 0},
                                        {edit, WM_KEYUP, VK_SHIFT, 0},
                                        {edit, WM_KEYDOWN, 'B', 0},
                                        {edit, WM_CHAR, 'b', 0},
                                        {edit, WM_KEYUP, 'B', 0}}));
}

TEST_F(InputTest, MessageBoxesAnswerAtOnceWithTheDefaultButton) {
    // The records outlast a single box, so they are emptied first; the count of 5 below is the
    // four cases and the box without an owner.
    MessageBoxes::clear();
    HWND owner = make(WS_POPUP, {0, 0, 10, 10});
    struct Case {
        UINT type;
        int answer;
    };
    // The last case asks for a third default button where there are only two, and the answer falls
    // back to the first, IDOK.
    for (Case c : {Case{MB_OK, IDOK}, Case{MB_YESNO | MB_DEFBUTTON2, IDNO},
                   Case{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                   Case{MB_OKCANCEL | MB_DEFBUTTON3, IDOK}}) {
        EXPECT_EQ(MessageBoxW(owner, u"text", u"caption", c.type), c.answer) << c.type;
    }
    EXPECT_EQ(MessageBoxW(nullptr, u"Initialization Fails", nullptr, MB_OK), IDOK);
    auto records = MessageBoxes::records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].owner, owner);
    EXPECT_EQ(records[1].caption, u"caption");
    EXPECT_EQ(records[4].owner, nullptr);
    // A null caption is recorded as an empty text.
    EXPECT_EQ(records[4].caption, u"");
    EXPECT_EQ(records[4].text, u"Initialization Fails");
}

TEST(SystemInfo, ScreenWorkAreaAndPlatformType) {
    using tess::device::DeviceClass;
    struct Case {
        DeviceClass device_class;
        int width, height;
        RECT work;
        const char16_t* type;
    };
    const Case cases[] = {
        // No shell has set a work area: no bars take room from the screen.
        {DeviceClass::PocketPC, 240, 320, {0, 0, 240, 320}, u"PocketPC"},
        {DeviceClass::PocketPC, 480, 640, {0, 0, 480, 640}, u"PocketPC"},
        {DeviceClass::Smartphone, 176, 220, {0, 0, 176, 220}, u"SmartPhone"},
        {DeviceClass::Smartphone, 240, 320, {0, 0, 240, 320}, u"SmartPhone"},
        {DeviceClass::Smartphone, 300, 400, {0, 0, 300, 400}, u"SmartPhone"},
    };
    for (const Case& c : cases) {
        // The device lives for one round of the loop and is gone before the next is built, so no
        // two cases share settings.
        tess::device::SettingsOverrides o;
        o.device_class = c.device_class;
        o.screen_width = c.width;
        o.screen_height = c.height;
        tess::device::TestDevice device(o);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.width);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.height);
        RECT work;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_EQ(work.top, c.work.top) << c.width;
        EXPECT_EQ(work.bottom, c.work.bottom) << c.width;
        EXPECT_EQ(work.right, c.work.right) << c.width;
        WCHAR type[200];
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(type), type, 0));
        EXPECT_EQ(std::u16string(type), c.type);
        // The size is given in bytes: 4 bytes hold two characters, too few for either name, so the
        // call fails instead of cutting the text.
        EXPECT_FALSE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, 4, type, 0));
    }
}

TEST_F(InputTest, SettingTheWorkAreaTellsEveryTopLevelWindow) {
    std::vector<Note> notes;
    handler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_SETTINGCHANGE)
            notes.push_back({h, m, w, l});
        return std::nullopt;
    };
    HWND a = make(WS_POPUP, {0, 0, 10, 10});
    make(WS_CHILD, {0, 0, 5, 5}, a);  // children are not told
    RECT area{0, 0, 240, 300};
    // Without SPIF_SENDCHANGE the area is set silently; the same call with the flag sends the
    // message.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0));
    EXPECT_TRUE(notes.empty());
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, SPIF_SENDCHANGE));
    RECT now;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &now, 0);
    EXPECT_EQ(now.bottom, 300);
    EXPECT_EQ(notes, (std::vector<Note>{{a, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0}}));
    // A null rectangle drops the area that was set, so the bottom goes from 300 back to 320.
    SystemParametersInfoW(SPI_SETWORKAREA, 0, nullptr, 0);  // back to the whole screen
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &now, 0);
    EXPECT_EQ(now.bottom, 320);
}
