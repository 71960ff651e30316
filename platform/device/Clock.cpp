#include "Clock.h"

#include <atomic>
#include <chrono>

namespace tess::device {

namespace {
std::atomic<bool> g_virtual{false};
std::atomic<uint32_t> g_virtual_ms{0};

uint32_t real_ms() {
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
}  // namespace

uint32_t Clock::now_ms() {
    return g_virtual ? g_virtual_ms.load() : real_ms();
}

void Clock::use_virtual(uint32_t start_ms) {
    g_virtual_ms = start_ms;
    g_virtual = true;
}

void Clock::use_real() {
    g_virtual = false;
}

bool Clock::is_virtual() {
    return g_virtual;
}

void Clock::advance_ms(uint32_t ms) {
    if (g_virtual) {
        g_virtual_ms += ms;
    }
}

void Clock::set_ms(uint32_t ms) {
    if (g_virtual) {
        g_virtual_ms = ms;
    }
}

}  // namespace tess::device
