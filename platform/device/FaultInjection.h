// Fault injection for tests: makes a chosen WriteFile, FlushFileBuffers or
// move call fail as a full disk or a failing device would, so that callers
// can prove a failed rewrite leaves the old file intact. Counting is per
// process; nothing fails unless a test arms a fault.
#pragma once

#include <cstdint>
#include <optional>

namespace tess::device {

enum class FaultOp { Write, Flush, Move };

enum class FaultKind {
    // The disk fills up: a write stores the first half of its bytes, then fails.
    DiskFull,
    // The device reports an error and stores nothing.
    IoError,
};

class FaultInjection {
  public:
    // The `nth` call of `op` from now on (1 = the very next) fails with
    // `kind`; with `sticky` every later call of `op` fails as well.
    static void fail_nth(FaultOp op, uint32_t nth, FaultKind kind = FaultKind::IoError,
                         bool sticky = false);
    // Disarms every fault and resets the counters.
    static void clear();
    // Calls of `op` seen since the last clear.
    static uint32_t calls(FaultOp op);

    // For the platform: counts one call of `op` and tells whether it must fail.
    static std::optional<FaultKind> next(FaultOp op);
};

}  // namespace tess::device
