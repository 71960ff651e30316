// The active object inside a Timer: complete when its due time (a value of
// the millisecond tick count) has passed; its work calls the Timer's
// listener.
#pragma once

#include <windows.h>

#include "common/scheduler/CActive.h"

namespace tess {

class Timer;

class ActiveTimer : public CActive {
  public:
    explicit ActiveTimer(Timer& owner) : owner_(owner) {}

    void run() override;
    // Makes the timer due now, so a cancel finds it queued at once.
    void do_cancel() override;

    DWORD due() const { return due_; }
    void set_due(DWORD due) { due_ = due; }

  private:
    Timer& owner_;
    DWORD due_ = 0;
};

}  // namespace tess
