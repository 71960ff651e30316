// The shell's per-window requests (title-bar OK button, input panel
// preference, full screen) and registered window messages.
#include <windows.h>

#include "Clock.h"
#include "Composition.h"
#include "ShellState.h"
#include "Stylus.h"
#include "WindowTestSupport.h"

using tess::device::ShellState;

class ShellRequests : public tess::testing::WindowTest {};

// Requests go to two windows in turn and the other window is looked at as well, so state shared
// between them would show.
TEST_F(ShellRequests, EachWindowKeepsWhatItAskedFor) {
    HWND a = make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND b = make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    int told = 0;
    // The listener counts into a local by reference, so it has to be taken off again before the
    // test returns.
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
    // Showing the taskbar undoes one half of the earlier full-screen call; the input-panel button
    // stays hidden because this call does not name it.
    EXPECT_TRUE(SHFullScreen(a, SHFS_SHOWTASKBAR));
    EXPECT_FALSE(ShellState::of(a).taskbar_hidden);
    EXPECT_TRUE(ShellState::of(a).sip_button_hidden);
    // Two OK-button calls, one preference and two full-screen calls make five; the call that
    // carried two flags counts once.
    EXPECT_EQ(told, 5);
    ShellState::set_listener(nullptr);
    // A window that is gone asked nothing.
    DestroyWindow(a);
    // The flag was still set just before the window went, so false here means its state went with
    // it.
    EXPECT_FALSE(ShellState::of(a).sip_button_hidden);
}

TEST_F(ShellRequests, BadWindowsAndStatesFail) {
    HWND a = make(WS_POPUP, RECT{0, 0, 10, 10});
    // A handle that was real once, which tries the lookup in another way than nullptr does.
    HWND stale = make(WS_POPUP, RECT{0, 0, 10, 10});
    DestroyWindow(stale);
    EXPECT_FALSE(SHDoneButton(stale, SHDB_SHOW));
    EXPECT_FALSE(SHDoneButton(nullptr, SHDB_SHOW));
    // Neither 0 nor 8 is SHDB_SHOW or SHDB_HIDE, so the window is good and the state alone is
    // refused.
    EXPECT_FALSE(SHDoneButton(a, 0));
    EXPECT_FALSE(SHDoneButton(a, 8));
    EXPECT_FALSE(SHSipPreference(a, static_cast<SIPSTATE>(9)));
    EXPECT_FALSE(SHFullScreen(stale, SHFS_HIDETASKBAR));
    EXPECT_FALSE(ShellState::of(a).done_button);
}

TEST(RegisteredMessages, OneNumberPerNameWhateverItsCase) {
    UINT a = RegisterWindowMessageW(u"TessarineDescribeForm");
    // Registered messages lie in 0xC000 to 0xFFFF, which leaves 0 free to mean failure, as for the
    // empty and the null name below.
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageW(u"tessarinedescribeform"), a);
    UINT b = RegisterWindowMessageW(u"SomethingElse");
    EXPECT_NE(b, a);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
    EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
}

TEST_F(ShellRequests, APenHeldForTheHoldTimeIsAContextGesture) {
    HWND w = make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    SHRGINFO info{};
    info.cbSize = 20;
    info.hwndClient = w;
    info.ptDown = POINT{30, 30};
    info.dwFlags = SHRG_RETURNCMD;
    // The window takes the press and asks; resting, the clock runs to the
    // end of the hold.
    MSG press{};
    tess::device::Stylus::down(30, 30);
    PeekMessageW(&press, w, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    uint32_t start = tess::device::Clock::now_ms();
    EXPECT_EQ(SHRecognizeGesture(&info), static_cast<DWORD>(GN_CONTEXTMENU));
    // The time is read from the device's clock on both sides of the call, so the hold can be
    // checked to the exact millisecond.
    EXPECT_EQ(tess::device::Clock::now_ms() - start, 500u);
    // Lift, hand out what is queued and reset, so that the next press starts with nothing left
    // over.
    tess::device::Stylus::up(30, 30);
    tess::device::MessagePump::dispatch_pending();
    tess::device::Stylus::reset();
    // Lifted, or strayed, first: no gesture, and the messages stay queued.
    struct Case {
        const char* what;
        POINT last;
        bool lift;
    };
    // The lifted pen stays on the pressed point; the strayed one goes from x 30 to 40 and stays
    // down. Each case thus has a single cause.
    for (Case c : {Case{"lifted", {30, 30}, true}, Case{"strayed", {40, 30}, false}}) {
        tess::device::Stylus::down(30, 30);
        PeekMessageW(&press, w, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
        tess::device::Stylus::move(c.last.x, c.last.y);
        if (c.lift) {
            tess::device::Stylus::up(c.last.x, c.last.y);
        }
        EXPECT_EQ(SHRecognizeGesture(&info), 0u) << c.what;
        MSG msg{};
        // The press was removed before, so what is found here is the move or the lift; PM_NOREMOVE
        // leaves it for the dispatch below.
        EXPECT_TRUE(PeekMessageW(&msg, w, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) << c.what;
        tess::device::Stylus::up(c.last.x, c.last.y);
        tess::device::MessagePump::dispatch_pending();
        tess::device::Stylus::reset();
    }
    info.dwFlags = 0;
    EXPECT_EQ(SHRecognizeGesture(&info), 0u) << "only the answer to the caller is supported";
    info.hwndClient = nullptr;
    info.dwFlags = SHRG_RETURNCMD;
    EXPECT_EQ(SHRecognizeGesture(&info), 0u);
}

TEST_F(ShellRequests, TheFinishedCompositionIsReadWhileItsMessageIsHandled) {
    struct Read {
        LONG size = 0, three = 0, odd = 0;
        std::u16string text;
    } read;
    // This has run by the time finish() returns, which is why read can be checked straight after
    // it.
    handler() = [&](HWND h, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m != WM_IME_COMPOSITION || (l & GCS_RESULTSTR) == 0) {
            return std::nullopt;
        }
        HIMC context = ImmGetContext(h);
        // No buffer and a length of 0 ask for the size alone, in bytes: three UTF-16 characters
        // give 6.
        read.size = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
        char16_t buffer[8] = {};
        // A buffer of 3 bytes holds one whole character.
        read.odd = ImmGetCompositionStringW(context, GCS_RESULTSTR, buffer, 3);
        read.three = ImmGetCompositionStringW(context, GCS_RESULTSTR, buffer, sizeof buffer);
        // The call returns bytes and writes no terminator, so the length comes from the result: 6
        // / 2 = 3 characters.
        read.text.assign(buffer, static_cast<size_t>(read.three) / 2);
        ImmReleaseContext(h, context);
        return 1;
    };
    HWND w = make(WS_POPUP, RECT{0, 0, 10, 10});
    EXPECT_TRUE(tess::device::Composition::finish(w, u"\u00e9t\u00e9"));
    EXPECT_EQ(read.size, 6);
    EXPECT_EQ(read.odd, 2);
    EXPECT_EQ(read.three, 6);
    EXPECT_EQ(read.text, u"\u00e9t\u00e9");
    HWND stale = make(WS_POPUP, RECT{0, 0, 10, 10});
    DestroyWindow(stale);
    EXPECT_FALSE(tess::device::Composition::finish(stale, u"x"));
    EXPECT_EQ(ImmGetContext(stale), nullptr);
    // The error is a negative number, which keeps it apart from the 0 of an empty string.
    EXPECT_EQ(ImmGetCompositionStringW(nullptr, GCS_RESULTSTR, nullptr, 0), IMM_ERROR_GENERAL);
}
