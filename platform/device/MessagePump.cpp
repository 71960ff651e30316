/*
 * Drains the calling thread's message queue and, where this process drives the clock, moves time
 * from timer to timer. Both advancing loops share one pattern: settle, ask for the earliest due
 * time on the device, set the clock to it, settle again. Where the clock is not driven from here,
 * they return after the first settle. Tick counts wrap at 32 bits, so due times are compared by
 * signed distance.
 */
#include "MessagePump.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

#include "../src/windows/ThreadQueue.h"
#include "Clock.h"
#include "DeviceProcesses.h"

namespace tess::device {

namespace {

// Per thread, like the queue it is read from; it keeps its value until the next WM_QUIT replaces
// it.
thread_local std::optional<int> t_quit;

// Signed distance from `now` to `due` on the wrapping tick count.
int32_t until(uint32_t due, uint32_t now) {
    // Due 5 at now 0xFFFFFFFB gives 10, although 5 is the smaller number. This holds while the two
    // lie less than 2^31 ms (about 24 days) apart.
    return static_cast<int32_t>(due - now);
}

}  // namespace

int MessagePump::dispatch_pending() {
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW returns true for WM_QUIT too, so it is told by its number. It is not
        // counted, and messages behind it stay queued.
        if (msg.message == WM_QUIT) {
            t_quit = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

int MessagePump::settle() {
    if (!Clock::drives())
        return dispatch_pending();
    int count = 0;
    DeviceProcesses::settle([&count] {
        // The return value is this pass's count alone; `count` sums all passes.
        int ran = dispatch_pending();
        count += ran;
        return ran;
    });
    return count;
}

namespace {

// The earliest timer of this thread or, for the driver, of any process.
std::optional<uint32_t> next_device_timer(uint32_t now) {
    std::optional<uint32_t> own = MessagePump::next_timer_due();
    std::optional<uint32_t> others = DeviceProcesses::others_next_due(now);
    if (!own)
        return others;
    if (!others)
        return own;
    // With own at 100 and others at 70 the distance is -30, so 70 wins; a tie gives own.
    return until(*others, *own) < 0 ? others : own;
}

}  // namespace

std::optional<uint32_t> MessagePump::next_timer_due() {
    return platform::ThreadQueue::current()->next_timer_due();
}

std::optional<int> MessagePump::quit_code() {
    return t_quit;
}

bool MessagePump::wait_for_message(uint32_t timeout_ms) {
    auto queue = platform::ThreadQueue::current();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Read before the peek, so that a message arriving between the peek and the wait is newer
        // than `seen`.
        uint64_t seen = queue->generation();
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            return true;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            return false;
        }
        // The cast cuts fractions: 0.4 ms left would become a wait of 0 and spin, hence the one
        // added.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() + 1;
        uint32_t wait_ms = static_cast<uint32_t>(left);
        // A virtual due time says nothing about real time, so it does not shorten the wait. An
        // overdue timer is clamped to 0 before the cast, as a negative distance would turn into a
        // huge unsigned one.
        if (std::optional<uint32_t> due = next_timer_due(); due && !Clock::is_virtual()) {
            int32_t to_due = until(*due, Clock::now_ms());
            wait_ms = std::min(wait_ms, static_cast<uint32_t>(std::max(to_due, 0)));
        }
        queue->wait(seen, wait_ms);
    }
}

int MessagePump::advance_and_dispatch(uint32_t ms) {
    uint32_t end = Clock::now_ms() + ms;
    int count = settle();
    if (!Clock::drives()) {
        return count;
    }
    for (;;) {
        uint32_t now = Clock::now_ms();
        std::optional<uint32_t> due = next_device_timer(now);
        // A timer due exactly at `end` still runs. From 1000 with `ms` 100, a timer at 1070 stops
        // the clock there before it goes on to 1100.
        if (!due || until(*due, end) > 0) {
            break;
        }
        if (until(*due, now) > 0) {
            Clock::set_ms(*due);
        }
        int ran = settle();
        count += ran;
        // `now` is the time before the jump, so a timer just jumped to gets one more round before
        // the loop gives up.
        if (ran == 0 && until(*due, now) <= 0) {
            // A due timer whose message nobody could take: do not spin.
            break;
        }
    }
    if (until(end, Clock::now_ms()) > 0) {
        Clock::set_ms(end);
    }
    return count + settle();
}

int MessagePump::run_until_idle(uint32_t limit_ms) {
    uint32_t limit = Clock::now_ms() + limit_ms;
    int count = settle();
    if (!Clock::drives()) {
        return count;
    }
    for (;;) {
        uint32_t now = Clock::now_ms();
        std::optional<uint32_t> due = next_device_timer(now);
        // The limit counts from the start, not from the last timer: one repeating every 500 ms
        // under a limit of 60000 runs 120 times, then the next due time lies beyond it.
        if (!due || until(*due, limit) > 0) {
            return count;
        }
        if (until(*due, now) > 0) {
            Clock::set_ms(*due);
        }
        int ran = settle();
        count += ran;
        if (ran == 0 && until(*due, now) <= 0) {
            return count;
        }
    }
}

}  // namespace tess::device
