// The host's monotonic time in nanoseconds: the device's real clock counts
// from it, and the waits between processes are bounded with it.
#pragma once

#include <time.h>

#include <cstdint>

namespace tess::device {

inline int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace tess::device
