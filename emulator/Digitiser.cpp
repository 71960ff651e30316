// Each report is a pen move of the device's stylus at the resting point,
// dispatched at once, as the window of the pen would have received it, in
// whichever process of the device that window is.
#include "emulator/Digitiser.h"

#include "platform/device/Clock.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"

namespace tess::emulator {

namespace {

// Signed distance from `now` to `due` on the wrapping tick count.
int32_t until(uint32_t due, uint32_t now) {
    return static_cast<int32_t>(due - now);
}

}  // namespace

void Digitiser::reported_at(int x, int y) {
    x_ = x;
    y_ = y;
    last_report_ms_ = device::Clock::now_ms();
}

void Digitiser::down(int x, int y) {
    down_ = true;
    reported_at(x, y);
    device::Stylus::down(x, y);
    device::MessagePump::settle();
}

void Digitiser::move(int x, int y) {
    reported_at(x, y);
    device::Stylus::move(x, y);
    device::MessagePump::settle();
}

void Digitiser::up(int x, int y) {
    down_ = false;
    device::Stylus::up(x, y);
    device::MessagePump::settle();
}

void Digitiser::report() {
    move(x_, y_);
}

void Digitiser::advance(uint32_t ms) {
    if (!device::Clock::is_virtual()) {
        device::MessagePump::dispatch_pending();
        return;
    }
    const uint32_t end = device::Clock::now_ms() + ms;
    while (down_) {
        const uint32_t next = last_report_ms_ + kSamplePeriodMs;
        if (until(next, end) > 0)
            break;
        const int32_t gap = until(next, device::Clock::now_ms());
        device::MessagePump::advance_and_dispatch(gap > 0 ? static_cast<uint32_t>(gap) : 0);
        report();
    }
    const int32_t rest = until(end, device::Clock::now_ms());
    device::MessagePump::advance_and_dispatch(rest > 0 ? static_cast<uint32_t>(rest) : 0);
}

void Digitiser::sample_due() {
    if (down_ && until(device::Clock::now_ms(), last_report_ms_ + kSamplePeriodMs) >= 0)
        report();
}

}  // namespace tess::emulator
