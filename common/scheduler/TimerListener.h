// Told when a Timer expires, on the scheduler's thread. The timer is no
// longer running at that moment, so the listener may start it again.
#pragma once

namespace tess {

class Timer;

class TimerListener {
  public:
    virtual ~TimerListener() = default;
    virtual void on_timer(Timer& timer) = 0;
};

}  // namespace tess
