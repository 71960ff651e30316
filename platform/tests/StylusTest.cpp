/*
 * Drives pen presses, moves and lifts in screen coordinates and checks which window receives each
 * resulting mouse message. The pen calls return the target window, which is checked at once. The
 * window procedure passes each message to the fixture's handler, which records it in `seen`, so
 * the tests dispatch pending messages before they look there. The virtual clock sets the gap
 * between two presses without waiting.
 */
#include "Stylus.h"

#include <vector>

#include "Clock.h"
#include "WindowTestSupport.h"

using tess::device::Clock;
using tess::device::MessagePump;
using tess::device::Stylus;

namespace {

class StylusTest : public tess::testing::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Stylus::reset();
        // Mouse messages are only recorded here. The empty result lets the window procedure go on
        // to the default handling, so watching does not change what the windows do.
        handler() = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) {
                // GET_X_LPARAM and GET_Y_LPARAM keep the sign, which a captured pen to the left of
                // or above the window needs.
                seen.push_back({h, m, w, GET_X_LPARAM(l), GET_Y_LPARAM(l)});
            }
            return std::nullopt;
        };
    }
    struct Pointer {
        HWND hwnd;
        UINT message;
        WPARAM keys;
        int x, y;
        bool operator==(const Pointer&) const = default;
    };
    std::vector<Pointer> seen;
};

}  // namespace

TEST_F(StylusTest, PenGoesToTheWindowUnderItOrToTheCapture) {
    HWND top = make(WS_POPUP | WS_VISIBLE, {10, 20, 110, 120});
    HWND keyboard = make(WS_CHILD | WS_VISIBLE, {0, 50, 100, 100}, top);
    EXPECT_EQ(Stylus::down(15, 80), keyboard);
    EXPECT_EQ(GetForegroundWindow(), top);  // the press activated it
    MessagePump::dispatch_pending();
    SetCapture(keyboard);
    // Captured, the pen reaches the keyboard even far outside it.
    EXPECT_EQ(Stylus::move(200, 300), keyboard);
    EXPECT_EQ(Stylus::up(-5, 10), keyboard);
    // Without this the next press would still go to the keyboard instead of the window under it.
    ReleaseCapture();
    EXPECT_EQ(Stylus::down(50, 30), top);
    EXPECT_EQ(Stylus::up(50, 30), top);
    EXPECT_EQ(Stylus::down(200, 300), nullptr);  // nothing there
    Stylus::up(200, 300);
    MessagePump::dispatch_pending();
    // Positions are in the client coordinates of the receiver. The keyboard starts at 10, 20 + 50
    // = 70 on the screen, so the press at (15, 80) arrives as (5, 10) and the lift at (-5, 10) as
    // (-15, -60). The press on empty screen adds no entry.
    EXPECT_EQ(seen, (std::vector<Pointer>{{keyboard, WM_LBUTTONDOWN, MK_LBUTTON, 5, 10},
                                          {keyboard, WM_MOUSEMOVE, MK_LBUTTON, 190, 230},
                                          {keyboard, WM_LBUTTONUP, 0, -15, -60},
                                          {top, WM_LBUTTONDOWN, MK_LBUTTON, 40, 10},
                                          {top, WM_LBUTTONUP, 0, 40, 10}}));
}

TEST_F(StylusTest, DisabledWindowsTakeNoPenAndDoubleClicksNeedTheClassStyle) {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    // Sharing the fixture's procedure makes this class's messages show up in `seen` too.
    wc.lpfnWndProc = &WindowTest::proc;
    wc.lpszClassName = u"DoubleClicks";
    RegisterClassW(&wc);
    HWND plain = make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    HWND form = CreateWindowExW(0, u"DoubleClicks", u"", WS_POPUP | WS_VISIBLE, 100, 0, 50, 50,
                                nullptr, nullptr, nullptr, nullptr);
    struct Case {
        HWND window;
        int x;
        // Time from the first lift to the second press, in milliseconds.
        uint32_t gap_ms;
        UINT second;
    };
    const Case cases[] = {
        {form, 110, 300, WM_LBUTTONDBLCLK},
        {form, 110, 501, WM_LBUTTONDOWN},  // too late
        {plain, 10, 100, WM_LBUTTONDOWN},  // the class does not ask for them
    };
    for (const Case& c : cases) {
        Stylus::reset();
        seen.clear();
        Stylus::down(c.x, 10);
        Stylus::up(c.x, 10);
        Clock::advance_ms(c.gap_ms);
        // Two pixels off in both directions must still count as the same spot.
        Stylus::down(c.x + 2, 12);
        Stylus::up(c.x + 2, 12);
        MessagePump::dispatch_pending();
        // Down, up, down, up: index 2 is the second press, and stopping here keeps the index in
        // range.
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[2].message, c.second) << c.gap_ms;
    }
    EnableWindow(plain, FALSE);
    seen.clear();
    EXPECT_EQ(Stylus::down(10, 10), nullptr);
    Stylus::up(10, 10);
    MessagePump::dispatch_pending();
    EXPECT_TRUE(seen.empty());
    // A class cannot be unregistered while a window of it exists.
    DestroyWindow(form);
    UnregisterClassW(u"DoubleClicks", nullptr);
}
