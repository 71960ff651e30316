// The digitiser on the virtual clock: a resting pen reports its place at
// every sample, the device's timers still run at their own times, and a
// lifted pen reports nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "emulator/Digitiser.h"
#include "platform/device/Clock.h"
#include "platform/device/TestDevice.h"

using namespace tess::emulator;
using tess::device::Clock;
using tess::device::TestDevice;

namespace {

// One recorded message with the virtual time of its arrival. For WM_TIMER x and y are just the
// halves of lParam and mean no place.
struct Seen {
    UINT message;
    uint32_t at;
    int x, y;
};
// Global because the window procedure is a plain function with no way to the fixture. The
// fixture's constructor empties it, so one test does not see another's messages.
std::vector<Seen> g_seen;

LRESULT CALLBACK record(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_TIMER)
        g_seen.push_back({msg, Clock::now_ms(), GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The members are built before the constructor's body, so the device exists when the window is
// created. The destructor's body runs before they go, and destroys the window before its class is
// unregistered.
class DigitiserTest : public ::testing::Test {
  protected:
    DigitiserTest() {
        g_seen.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = record;
        wc.lpszClassName = u"DigitiserTestPad";
        RegisterClassW(&wc);
        pad_ = CreateWindowExW(0, u"DigitiserTestPad", u"pad", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                               100, nullptr, nullptr, nullptr, nullptr);
    }
    ~DigitiserTest() override {
        DestroyWindow(pad_);
        UnregisterClassW(u"DigitiserTestPad", nullptr);
    }
    std::vector<Seen> seen(UINT message) const {
        std::vector<Seen> out;
        for (const Seen& s : g_seen) {
            if (s.message == message)
                out.push_back(s);
        }
        return out;
    }

    TestDevice device_;
    HWND pad_ = nullptr;
    Digitiser pen_;
};

}  // namespace

TEST_F(DigitiserTest, ARestingPenReportsItsPlaceAtEverySample) {
    pen_.down(10, 20);
    pen_.advance(35);
    pen_.move(12, 20);
    pen_.advance(25);
    pen_.up(12, 20);
    pen_.advance(100);
    const std::vector<Seen> moves = seen(WM_MOUSEMOVE);
    // The pen goes down at 0 and is sampled at 10, 20 and 30. The move at 35 is reported at once
    // and the ten milliseconds count from there, giving 45 and 55. The pen lifts at 60, and the
    // last 100 ms add nothing.
    const std::vector<uint32_t> times{10, 20, 30, 35, 45, 55};
    ASSERT_EQ(moves.size(), times.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].at, times[i]) << i;
        EXPECT_EQ(moves[i].x, i < 3 ? 10 : 12) << i;
        EXPECT_EQ(moves[i].y, 20) << i;
    }
    EXPECT_EQ(Clock::now_ms(), 160u);
}

TEST_F(DigitiserTest, TimersRunAtTheirTimesBetweenTheSamples) {
    SetTimer(pad_, 1, 25, nullptr);
    pen_.down(5, 5);
    pen_.advance(60);
    KillTimer(pad_, 1);
    std::vector<uint32_t> order;
    for (const Seen& s : g_seen) {
        if (s.message == WM_TIMER || s.message == WM_MOUSEMOVE)
            order.push_back(s.at);
    }
    // The 25 ms timer fires at 25 and 50 among samples ten apart. At 50 both fall due, hence the
    // pair; their order within it is not checked.
    EXPECT_EQ(order, (std::vector<uint32_t>{10, 20, 25, 30, 40, 50, 50, 60}));
    EXPECT_EQ(seen(WM_TIMER).size(), 2u);
}
