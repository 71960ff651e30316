/*
 * Covers how messages are queued, filtered, painted, timed and sent across threads, and how
 * windows are created and destroyed. Some tests take messages out themselves with PeekMessageW or
 * GetMessageW; others let MessagePump deliver them to the lambda in handler(), which records what
 * it sees. Timer tests run on a virtual clock, so they check exact milliseconds without waiting.
 * Visible windows start with a paint pending, and tests that count later paints deliver that one
 * first and clear their records.
 */
#include <thread>
#include <vector>

#include "Clock.h"
#include "WindowTestSupport.h"

using tess::device::Clock;
using tess::device::MessagePump;

namespace {

class MessagesTest : public tess::testing::WindowTest {};

// The time is read from Clock while the message is being handled, so it is the virtual moment of
// delivery.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wparam;
    DWORD time;
};

}  // namespace

TEST_F(MessagesTest, QueueIsReadInTheDevicesOrder) {
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    MessagePump::dispatch_pending();  // the first paint
    // The timer falls due and the window becomes invalid before anything is posted, yet both come
    // out last: posted messages go first, then the quit, then the paint, then the timer.
    SetTimer(w, 7, 10, nullptr);
    Clock::advance_ms(10);
    InvalidateRect(w, nullptr, FALSE);
    PostMessageW(w, WM_USER + 1, 0, 0);
    PostMessageW(w, WM_USER + 2, 0, 0);
    PostQuitMessage(3);
    std::vector<UINT> order;
    MSG msg;
    while (order.size() < 5 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        // A paint message stands for an invalid region and returns as long as the region is there.
        // Nothing is dispatched in this loop, so without the validation WM_PAINT would come up
        // again ahead of the timer.
        if (msg.message == WM_PAINT)
            ValidateRect(w, nullptr);
        if (msg.message == WM_QUIT) {
            EXPECT_EQ(msg.wParam, 3u);
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(MessagesTest, WindowAndRangeFilters) {
    HWND a = make(WS_POPUP, {0, 0, 10, 10});
    HWND child = make(WS_CHILD, {0, 0, 5, 5}, a);
    HWND b = make(WS_POPUP, {0, 0, 10, 10});
    struct Case {
        HWND filter;
        UINT min, max;
        std::vector<UINT> expected;
    };
    // A minimum and maximum of 0 mean no limit on the message number. Otherwise both ends belong
    // to the range, as the case from 2 to 3 shows.
    const Case cases[] = {
        {nullptr, 0, 0, {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}},
        {a, 0, 0, {WM_USER + 1, WM_USER + 3}},  // the window and its children
        {b, 0, 0, {WM_USER + 2}},
        {nullptr, WM_USER + 2, WM_USER + 3, {WM_USER + 2, WM_USER + 3}},
        {reinterpret_cast<HWND>(-1), 0, 0, {WM_USER + 4}},  // thread messages only
    };
    for (const Case& c : cases) {
        PostMessageW(a, WM_USER + 1, 0, 0);
        PostMessageW(b, WM_USER + 2, 0, 0);
        PostMessageW(child, WM_USER + 3, 0, 0);
        PostMessageW(nullptr, WM_USER + 4, 0, 0);
        std::vector<UINT> got;
        MSG msg;
        while (PeekMessageW(&msg, c.filter, c.min, c.max, PM_REMOVE))
            got.push_back(msg.message);
        EXPECT_EQ(got, c.expected);
        // Takes out what the filter left behind, so that each case starts with an empty queue.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    MSG msg;
    // An invalid window gives -1, which is neither a message nor the quit. This is why a message
    // loop compares the result with > 0.
    EXPECT_EQ(GetMessageW(&msg, reinterpret_cast<HWND>(0x4242), 0, 0), -1);
}

TEST_F(MessagesTest, OnePaintForManyInvalidations) {
    std::vector<RECT> painted;
    std::vector<BOOL> erase;
    // BeginPaint reports the bounds of the invalid region and validates it, so each paint leaves
    // one entry in both lists.
    handler() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted.push_back(ps.rcPaint);
        erase.push_back(ps.fErase);
        EndPaint(h, &ps);
        return 0;
    };
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    MessagePump::dispatch_pending();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].right, 100);
    painted.clear();
    erase.clear();

    // The single paint covers the bounds of all three: left 10 from r1, top 5 from r2, and right
    // and bottom 100 from the third, whose 300 is cut to the window.
    RECT r1{10, 10, 20, 20}, r2{50, 5, 60, 15}, outside{90, 90, 300, 300};
    InvalidateRect(w, &r1, FALSE);
    InvalidateRect(w, &r2, FALSE);
    InvalidateRect(w, &outside, FALSE);  // clipped to the client area
    MessagePump::dispatch_pending();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 5);
    EXPECT_EQ(painted[0].right, 100);
    EXPECT_EQ(painted[0].bottom, 100);
    // None of the three calls asked for the background to be erased.
    EXPECT_FALSE(erase[0]);

    // Validated before the queue is read: no paint. Hidden: no paint until shown.
    InvalidateRect(w, nullptr, TRUE);
    ValidateRect(w, nullptr);
    ShowWindow(w, SW_HIDE);
    InvalidateRect(w, &r1, TRUE);
    MessagePump::dispatch_pending();
    // The count is still the one from before: neither the validated nor the hidden window was
    // painted.
    EXPECT_EQ(painted.size(), 1u);
    ShowWindow(w, SW_SHOW);
    MessagePump::dispatch_pending();
    EXPECT_EQ(painted.size(), 2u);
    EXPECT_TRUE(erase[1]);  // nobody erased the background
}

TEST_F(MessagesTest, UpdateWindowPaintsAtOnce) {
    int paints = 0;
    handler() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT)
            ++paints;
        return std::nullopt;  // the default validates
    };
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    // UpdateWindow calls the window procedure directly and does not wait for the queue to be read.
    UpdateWindow(w);
    EXPECT_EQ(paints, 1);
    UpdateWindow(w);  // nothing invalid any more
    EXPECT_EQ(paints, 1);
    MSG msg;
    // PM_NOREMOVE only looks. No paint may be left over for the region that was already painted.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessagesTest, TimersRunAtTheirExactTimesOnTheVirtualClock) {
    std::vector<Seen> seen;
    handler() = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER)
            seen.push_back({h, m, wp, Clock::now_ms()});
        return std::nullopt;
    };
    HWND w = make(WS_POPUP, {0, 0, 10, 10});
    // The clock is set before the timers, because their due times count from the moment they are
    // set.
    Clock::use_virtual(1000);
    SetTimer(w, 1, 150, nullptr);
    SetTimer(w, 2, 70, nullptr);
    // Stops one millisecond short of the third run of timer 1. Timer 2 has run six times by then,
    // at 70 to 420, and is killed before the last step reaches 450.
    MessagePump::advance_and_dispatch(449);
    KillTimer(w, 2);
    MessagePump::advance_and_dispatch(1);
    std::vector<std::pair<WPARAM, DWORD>> got;
    for (const Seen& s : seen)
        got.emplace_back(s.wparam, s.time - 1000);
    EXPECT_EQ(got, (std::vector<std::pair<WPARAM, DWORD>>{{2, 70},
                                                          {2, 140},
                                                          {1, 150},
                                                          {2, 210},
                                                          {2, 280},
                                                          {1, 300},
                                                          {2, 350},
                                                          {2, 420},
                                                          {1, 450}}));
    EXPECT_EQ(Clock::now_ms(), 1450u);
    // Setting a timer again restarts it from now.
    seen.clear();
    // Set at 1450 and again at 1550, the timer is due at 1700, and the clock stops at 1750. Had
    // the second call not restarted it, it would have run at 1600 and 1750.
    SetTimer(w, 1, 150, nullptr);
    MessagePump::advance_and_dispatch(100);
    SetTimer(w, 1, 150, nullptr);
    MessagePump::advance_and_dispatch(200);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].time, 1450u + 250u);
    EXPECT_FALSE(KillTimer(w, 99));
}

TEST_F(MessagesTest, TimerProcedureAndThreadTimer) {
    // A timer procedure is a plain function pointer, so the lambda cannot capture and needs a
    // static list. The list survives a repeated run of the test and is therefore cleared.
    static std::vector<UINT_PTR> calls;
    calls.clear();
    // Without a window the requested id of 0 does not count; the returned one identifies the timer
    // in the callback and in KillTimer.
    UINT_PTR id =
        SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR event, DWORD) { calls.push_back(event); });
    ASSERT_NE(id, 0u);
    // With a period of 20, a step of 45 covers the runs at 20 and 40.
    MessagePump::advance_and_dispatch(45);
    EXPECT_EQ(calls, (std::vector<UINT_PTR>{id, id}));
    KillTimer(nullptr, id);
}

TEST_F(MessagesTest, GetMessageJumpsTheVirtualClockToTheNextTimer) {
    HWND w = make(WS_POPUP, {0, 0, 10, 10});
    Clock::use_virtual(500);
    SetTimer(w, 5, 450, nullptr);
    MSG msg;
    // Nothing is posted, so the call would have to wait for the timer. On the virtual clock it
    // moves the time on instead, from 500 to 950.
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(Clock::now_ms(), 950u);
    KillTimer(w, 5);
}

TEST_F(MessagesTest, SendToAnotherThreadRunsThereAndReturnsItsResult) {
    HWND w = nullptr;
    std::thread::id ran_on;
    // The flag is set only after the window handle is written, so once the main thread sees it
    // true it can read the handle.
    std::atomic<bool> ready{false};
    std::thread owner([&] {
        WNDCLASSW wc{};
        wc.lpszClassName = u"OtherThread";
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            // The lparam points to a local variable of the sending thread. It stays valid because
            // SendMessageW does not return before this result is there.
            if (m == WM_USER) {
                *reinterpret_cast<std::thread::id*>(lp) = std::this_thread::get_id();
                return static_cast<LRESULT>(wp * 2);
            }
            // The window has to be destroyed on this thread, and the quit message then ends the
            // loop so that join can return.
            if (m == WM_CLOSE) {
                DestroyWindow(h);
                PostQuitMessage(0);
                return 0;
            }
            return DefWindowProcW(h, m, wp, lp);
        };
        RegisterClassW(&wc);
        w = CreateWindowExW(0, u"OtherThread", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr);
        ready = true;
        MSG msg;
        // The owner has to keep asking for messages, since a send from another thread is carried
        // out while it does so.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
    });
    while (!ready)
        std::this_thread::yield();
    EXPECT_EQ(SendMessageW(w, WM_USER, 21, reinterpret_cast<LPARAM>(&ran_on)), 42);
    EXPECT_EQ(ran_on, owner.get_id());
    EXPECT_FALSE(DestroyWindow(w));  // only its own thread may destroy it
    PostMessageW(w, WM_CLOSE, 0, 0);
    owner.join();
    EXPECT_FALSE(IsWindow(w));
    // The class outlives the thread that registered it, so its name is given back here.
    UnregisterClassW(u"OtherThread", nullptr);
}

TEST_F(MessagesTest, DestroyTakesChildrenAndOwnedWindowsAndDropsTheirMessages) {
    std::vector<HWND> destroyed;
    handler() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY)
            destroyed.push_back(h);
        if (m == WM_USER)
            ADD_FAILURE() << "message reached a destroyed window";
        return std::nullopt;
    };
    HWND main = make(WS_POPUP, {0, 0, 100, 100});
    HWND child = make(WS_CHILD, {0, 0, 10, 10}, main);
    HWND grandchild = make(WS_CHILD, {0, 0, 5, 5}, child);
    HWND owned = make(WS_POPUP, {0, 0, 10, 10}, main);
    EXPECT_EQ(GetParent(owned), main);  // a pop-up reports its owner
    EXPECT_EQ(GetWindow(owned, GW_OWNER), main);
    // Still queued when its window is destroyed; if the pump delivered it later, the handler would
    // report a failure.
    PostMessageW(child, WM_USER, 0, 0);
    EXPECT_TRUE(DestroyWindow(main));
    // Owned windows go first, then the window itself, then its children from the top down.
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, main, child, grandchild}));
    for (HWND h : {main, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(h));
    MessagePump::dispatch_pending();
    EXPECT_FALSE(PostMessageW(child, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(main));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    RECT r;
    EXPECT_FALSE(GetWindowRect(child, &r));
}

TEST_F(MessagesTest, CreateFailsForUnknownClassAndWhenCreateRefuses) {
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // Returning -1 from WM_CREATE makes the creation fail with a null handle. The handler is reset
    // afterwards, as it would refuse the next window too.
    handler() = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE)
            return -1;
        return std::nullopt;
    };
    EXPECT_EQ(make(WS_POPUP, {0, 0, 1, 1}), nullptr);
    // A class still in use cannot go; class names ignore case.
    handler() = nullptr;
    HWND w = CreateWindowExW(0, u"testwindow", u"t", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    WCHAR name[64];
    // The name comes back as it was registered, ten characters, not in the lower case used to
    // create the window.
    EXPECT_EQ(GetClassNameW(w, name, 64), 10);
    EXPECT_EQ(std::u16string(name), u"TestWindow");
    EXPECT_FALSE(UnregisterClassW(u"TestWindow", nullptr));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassW(u"TESTWINDOW", nullptr));
}

TEST_F(MessagesTest, DefaultPositionIsTheWorkArea) {
    RECT shell{0, 26, 240, 294};
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &shell, 0));
    // With CW_USEDEFAULT as x and as width, the zeros given for y and height are ignored: the
    // window is 268 high, from 26 to 294.
    HWND w = CreateWindowExW(0, u"TestWindow", u"", WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                             nullptr, nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 26);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 294);
}

TEST_F(MessagesTest, ChildrenRepaintAfterAParentThatPaintsOverThem) {
    std::vector<std::pair<HWND, RECT>> painted;
    handler() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted.emplace_back(h, ps.rcPaint);
        EndPaint(h, &ps);
        return 0;
    };
    HWND parent = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = make(WS_CHILD | WS_VISIBLE, {50, 50, 90, 90}, parent);
    MessagePump::dispatch_pending();
    painted.clear();
    // The child asks first, but the parent goes first.
    RECT in_child{0, 0, 5, 5};
    InvalidateRect(child, &in_child, FALSE);
    RECT corner{40, 40, 60, 60};
    InvalidateRect(parent, &corner, FALSE);
    MessagePump::dispatch_pending();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].first, parent);
    EXPECT_EQ(painted[1].first, child);
    // The parent's corner from 40 to 60 overlaps the child from 50 to 60, which is 0 to 10 in the
    // child's own coordinates. Joined with its own 0 to 5, that gives 10.
    EXPECT_EQ(painted[1].second.right, 10);  // its own corner and the parent's overlap
    EXPECT_EQ(painted[1].second.bottom, 10);
    // A parent that clips its children leaves them alone.
    painted.clear();
    // The new style is added to the current one, so that the window stays a visible pop-up.
    SetWindowLongW(parent, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) | WS_CLIPCHILDREN);
    InvalidateRect(parent, nullptr, FALSE);
    MessagePump::dispatch_pending();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].first, parent);
}

TEST_F(MessagesTest, WaitingForAMessageEndsWhenOneArrives) {
    HWND w = make(WS_POPUP, {0, 0, 10, 10});
    // With an empty queue and no time to wait, the call returns false.
    EXPECT_FALSE(MessagePump::wait_for_message(0));
    std::thread poster([w] { PostMessageW(w, WM_USER, 0, 0); });
    EXPECT_TRUE(MessagePump::wait_for_message(60000));  // returns as soon as it is there
    poster.join();
    MSG msg;
    // Waiting does not take the message out; it is still there to be read.
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
}
