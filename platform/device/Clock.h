// The device's clock, read by GetTickCount and by every timer. Real time by
// default, counted from the device's start, so every process of the device
// reads the same tick count. A test or a headless run switches it to
// virtual time, which moves only when that process (the driver) advances
// it, or a message loop of it runs "until idle"; the other processes of the
// device follow the driver's clock. Timing rules are so checked exactly and
// without sleeping.
#pragma once

#include <cstdint>

namespace tess::device {

class SharedDevice;

class Clock {
  public:
    // Milliseconds since the device started, wrapping at 2^32 like the tick count.
    static uint32_t now_ms();

    // Makes this process the driver of a virtual clock for the whole device.
    static void use_virtual(uint32_t start_ms = 0);
    static void use_real();
    static bool is_virtual();
    // Virtual time that this process moves (rather than follows).
    static bool drives();

    // Virtual time, driver only: moves the clock forward. Ignored otherwise.
    static void advance_ms(uint32_t ms);
    static void set_ms(uint32_t ms);

    // Called when the process opens a device's shared memory: follows the
    // device's virtual clock when another live process drives one.
    static void attach(SharedDevice* device);
};

}  // namespace tess::device
