/*
 * Answers the time from one of three sources: real time since an epoch, a virtual count this
 * process drives, or the virtual count another process publishes in shared memory. Two flags
 * choose between them. The driver keeps its own copy of the count and writes it to the shared
 * header, then notifies; followers read the header. attach() decides the role when a device's
 * shared memory is opened.
 */
#include "Clock.h"

#include <time.h>
#include <unistd.h>

#include <atomic>

#include "MonotonicTime.h"
#include "SharedDevice.h"

namespace tess::device {

namespace {

std::atomic<bool> g_virtual{false};
std::atomic<bool> g_driver{false};
std::atomic<uint32_t> g_virtual_ms{0};
std::atomic<SharedDevice*> g_shared{nullptr};

uint32_t real_ms() {
    // Without shared memory, time counts from the first call that reaches this line.
    static const int64_t own_start = monotonic_ns();
    SharedDevice* shared = g_shared.load();
    int64_t epoch = shared != nullptr ? shared->epoch_ns() : own_start;
    // The cast keeps the low 32 bits, which gives the wrap at 2^32.
    return static_cast<uint32_t>((monotonic_ns() - epoch) / 1'000'000);
}

// Writes the driver's clock where the followers read it.
void publish(bool is_virtual, uint32_t ms) {
    SharedDevice* shared = g_shared.load();
    if (shared == nullptr)
        return;
    {
        auto guard = shared->lock();
        shared::Header& h = guard->header;
        if (is_virtual) {
            h.clock_virtual = 1;
            h.clock_driver_pid = ::getpid();
            std::atomic_ref<uint32_t>(h.clock_ms).store(ms);
        } else if (h.clock_driver_pid == ::getpid()) {
            // Only the process recorded as driver may end virtual time, so another one cannot stop
            // a clock it does not own.
            h.clock_virtual = 0;
            h.clock_driver_pid = 0;
        }
    }
    shared->notify();
}

}  // namespace

uint32_t Clock::now_ms() {
    if (!g_virtual)
        return real_ms();
    if (g_driver)
        return g_virtual_ms.load();
    SharedDevice* shared = g_shared.load();
    // Once detached, a follower stays at the count it copied in attach().
    return shared != nullptr ? shared->shared_clock_ms() : g_virtual_ms.load();
}

void Clock::use_virtual(uint32_t start_ms) {
    g_virtual_ms = start_ms;
    g_driver = true;
    // Set last, so a thread that sees virtual time also finds the count and role in place.
    g_virtual = true;
    publish(true, start_ms);
}

void Clock::use_real() {
    bool drove = g_driver.exchange(false);
    g_virtual = false;
    if (drove)
        publish(false, 0);
}

bool Clock::is_virtual() {
    return g_virtual;
}

bool Clock::drives() {
    return g_virtual && g_driver;
}

void Clock::advance_ms(uint32_t ms) {
    if (drives())
        set_ms(g_virtual_ms.load() + ms);
}

void Clock::set_ms(uint32_t ms) {
    if (!drives())
        return;
    g_virtual_ms = ms;
    SharedDevice* shared = g_shared.load();
    if (shared == nullptr)
        return;
    // No lock: the driver is the only writer, and followers only read.
    std::atomic_ref<uint32_t>(shared->header().clock_ms).store(ms);
    shared->notify();
}

void Clock::attach(SharedDevice* device) {
    g_shared = device;
    if (device == nullptr)
        return;
    bool follow = false;
    uint32_t ms = 0;
    {
        auto guard = device->lock();
        const shared::Header& h = guard->header;
        // A driver that has died leaves clock_virtual at 1, so its pid must also belong to a
        // living process.
        follow = h.clock_virtual == 1 && h.clock_driver_pid != ::getpid() &&
                 SharedDevice::process_alive(h.clock_driver_pid);
        ms = h.clock_ms;
    }
    if (follow) {
        // A live driver elsewhere wins, even if this process was driving until now.
        g_driver = false;
        g_virtual_ms = ms;
        g_virtual = true;
    } else if (g_virtual && g_driver) {
        // This process began driving before the shared memory was there, so its count is published
        // now.
        publish(true, g_virtual_ms.load());
    } else if (g_virtual) {
        g_virtual = false;  // the driver this process followed is gone
    }
}

}  // namespace tess::device
