// Runs the calling thread's messages for a test or a headless script, on the
// virtual clock. Timed behaviour is run exactly: the clock jumps from one due
// timer to the next instead of passing in real time.
//
//   Clock::use_virtual();
//   start something that sets timers of 70 ms and 450 ms;
//   MessagePump::advance_and_dispatch(100);  // the 70 ms timer has run, at 70
//
// On the real clock the helpers only dispatch what is due. The process that
// drives the virtual clock runs the whole device this way: before time
// moves, every other process of the device has run until it is idle, and
// the clock stops at the earliest timer of any of them.
#pragma once

#include <cstdint>
#include <optional>

namespace tess::device {

class MessagePump {
  public:
    // Dispatches (with TranslateMessage) every message the thread has now,
    // painting and due timers included, without moving the clock. Returns
    // how many were dispatched. A WM_QUIT taken off the queue stops it and
    // is remembered in `quit_code()`.
    static int dispatch_pending();
    // Dispatches like dispatch_pending until nothing is left here and, on
    // a virtual clock this process drives, every other process of the
    // device is idle too; the clock does not move.
    static int settle();
    // Moves the clock forward by `ms`, stopping at every timer of this
    // thread (or of another process of the device) that falls due on the
    // way so it runs at its exact time, and settling at each stop. Ends at
    // start + ms.
    static int advance_and_dispatch(uint32_t ms);
    // Dispatches and jumps to the next due timer until nothing is queued
    // and no timer is left, or the next timer lies more than `limit_ms`
    // beyond the start (repeating timers never leave a thread idle). The
    // clock stays at the last timer that ran.
    static int run_until_idle(uint32_t limit_ms = 60000);
    // Waits, in real time, until the thread has a message to dispatch (a
    // due timer included) or `timeout_ms` have passed; true when there is
    // one. Messages sent by other threads are run while waiting. For loops
    // that also wait on something else, such as the emulator's window
    // events.
    static bool wait_for_message(uint32_t timeout_ms);
    // The due time of this thread's earliest timer.
    static std::optional<uint32_t> next_timer_due();
    // The exit code of the last WM_QUIT a helper took off the queue.
    static std::optional<int> quit_code();
};

}  // namespace tess::device
