#include "common/scheduler/Timer.h"

#include <cmath>

#include "common/scheduler/CActiveScheduler.h"

namespace tess {

namespace {

// seconds × 1000 + 0.5, truncated; kept within what the tick count can
// hold so that no value of seconds makes the conversion undefined.
DWORD delay_ms(double seconds) {
    double ms = std::trunc(seconds * 1000.0 + 0.5);
    if (!(ms >= -2147483648.0))
        ms = 0;  // also NaN
    if (ms > 4294967295.0)
        ms = 4294967295.0;
    return static_cast<DWORD>(static_cast<long long>(ms));
}

}  // namespace

Timer::Timer(TimerListener& listener)
    : listener_(listener), active_(std::make_unique<ActiveTimer>(*this)) {}

Timer::~Timer() {
    stop();
}

void Timer::start(double seconds) {
    CActiveScheduler& scheduler = CActiveScheduler::current();
    if (active_->is_active()) {
        scheduler.cancel(*active_);
    }
    active_->set_due(GetTickCount() + delay_ms(seconds));
    scheduler.set_active(*active_);
    scheduler.add_timer(*active_);
    scheduler.check_timers();
}

void Timer::stop() {
    active_->cancel();
}

bool Timer::is_running() const {
    return active_->is_active();
}

void Timer::expired() {
    listener_.on_timer(*this);
}

}  // namespace tess
