/*
 * Passes a timer's expiry on to its owner and brings a pending one forward for cancelling.
 */
#include "common/scheduler/ActiveTimer.h"

#include "common/scheduler/CActiveScheduler.h"
#include "common/scheduler/Timer.h"

namespace tess {

void ActiveTimer::run() {
    owner_.expired();
}

void ActiveTimer::do_cancel() {
    // check_timers() treats a remaining time below 1 as due, so a timer still in its list is
    // queued during this call.
    due_ = GetTickCount();
    CActiveScheduler::current().check_timers();
}

}  // namespace tess
