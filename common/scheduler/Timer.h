// A one-shot timer whose listener is called on the scheduler's thread, the
// way the rest of the system waits: the lens and repeat timers of the
// keyboard, the grid's hold timer, the repeating button. Starting a running
// timer restarts it; a destroyed timer has stopped itself.
#pragma once

#include <memory>

#include "common/scheduler/ActiveTimer.h"
#include "common/scheduler/TimerListener.h"

namespace tess {

class Timer {
  public:
    explicit Timer(TimerListener& listener);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Due after `seconds`, rounded to the nearest millisecond. A timer due
    // now runs at the next dispatch, never inside start.
    void start(double seconds);
    void stop();
    // True from start until the listener is called or the timer is stopped.
    bool is_running() const;

  private:
    friend class ActiveTimer;
    void expired();

    TimerListener& listener_;
    std::unique_ptr<ActiveTimer> active_;
};

}  // namespace tess
