// The emulated stylus as a handheld's digitiser reports it: while the pen
// is down the panel sends its position at its sampling rate, whether or not
// the pen moves. A resting pen therefore keeps reporting where it rests, so
// the keyboard's pen filter, which blends each report with the two before,
// settles there, and the last 65 ms of reports before a lift all hold the
// resting point. A mouse that stops sends nothing; this class adds the
// reports a digitiser would have made.
//
// Headless, the reports fall on the virtual clock: `advance` stops at
// every sample as it stops at every timer. In the window, on the real
// clock, the window's loop calls `sample_due` between its events.
#pragma once

#include <cstdint>

namespace tess::emulator {

class Digitiser {
  public:
    // 100 reports a second, as the resistive panels of these handhelds make.
    static constexpr uint32_t kSamplePeriodMs = 10;

    void down(int x, int y);
    void move(int x, int y);
    void up(int x, int y);
    bool is_down() const { return down_; }

    // Virtual clock: lets `ms` of device time pass, running the timers at
    // their times and reporting the pen at every sample while it is down.
    // On the real clock only what is due is dispatched.
    void advance(uint32_t ms);
    // Real clock: reports the pen again when a sample period has passed
    // since its last report.
    void sample_due();

  private:
    // Reports the pen again where it rests.
    void report();
    void reported_at(int x, int y);

    bool down_ = false;
    int x_ = 0, y_ = 0;
    uint32_t last_report_ms_ = 0;
};

}  // namespace tess::emulator
