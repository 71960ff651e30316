// The device's clock, read by GetTickCount and by every timer. Real time by
// default; a test switches it to virtual time, which moves only when the test
// (or a message loop running "until idle") advances it, so timing rules are
// checked exactly and without sleeping.
#pragma once

#include <cstdint>

namespace tess::device {

class Clock {
  public:
    // Milliseconds since the device started, wrapping at 2^32 like the tick count.
    static uint32_t now_ms();

    static void use_virtual(uint32_t start_ms = 0);
    static void use_real();
    static bool is_virtual();

    // Virtual time only: moves the clock forward. Ignored in real time.
    static void advance_ms(uint32_t ms);
    static void set_ms(uint32_t ms);
};

}  // namespace tess::device
