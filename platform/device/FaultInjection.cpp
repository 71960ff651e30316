/*
 * Keeps a call counter and at most one armed fault for each operation, all behind one mutex.
 * next() counts a call and decides its outcome; fail_nth() arms relative to the count so far.
 */
#include "FaultInjection.h"

#include <array>
#include <mutex>

namespace tess::device {

namespace {

struct Fault {
    uint32_t calls = 0;
    uint32_t fail_at = 0;  // 0: disarmed
    FaultKind kind = FaultKind::IoError;
    bool sticky = false;
};

struct State {
    std::mutex mutex;
    // Indexed by the value of FaultOp, so a new operation needs another element.
    std::array<Fault, 3> faults;
};

State& state() {
    static State* s = new State;  // file calls may run in static destructors
    return *s;
}

}  // namespace

void FaultInjection::fail_nth(FaultOp op, uint32_t nth, FaultKind kind, bool sticky) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    Fault& f = s.faults[static_cast<size_t>(op)];
    // With 4 calls counted, nth 2 gives fail_at 6: call 5 passes, call 6 fails. An nth of 0
    // disarms but keeps the count.
    f.fail_at = nth == 0 ? 0 : f.calls + nth;
    f.kind = kind;
    f.sticky = sticky;
}

void FaultInjection::clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.faults = {};
}

uint32_t FaultInjection::calls(FaultOp op) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.faults[static_cast<size_t>(op)].calls;
}

std::optional<FaultKind> FaultInjection::next(FaultOp op) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    Fault& f = s.faults[static_cast<size_t>(op)];
    ++f.calls;
    // Past fail_at only a sticky fault still fails.
    if (f.fail_at == 0 || f.calls < f.fail_at || (f.calls > f.fail_at && !f.sticky)) {
        return std::nullopt;
    }
    return f.kind;
}

}  // namespace tess::device
