// Interlocked counters: sequentially consistent atomic operations on a
// LONG that the caller owns.
#include <atomic>

#include "win/base.h"

namespace {
// atomic_ref works on the caller's own LONG, which must be suitably aligned; the cast drops
// volatile to fit its type.
std::atomic_ref<LONG> atomic(LONG volatile* value) {
    return std::atomic_ref<LONG>(*const_cast<LONG*>(value));
}
}  // namespace

extern "C" LONG InterlockedIncrement(LONG volatile* lpAddend) {
    // The prefix form returns the new value, whereas the exchange calls below return the old one.
    return ++atomic(lpAddend);
}

extern "C" LONG InterlockedDecrement(LONG volatile* lpAddend) {
    return --atomic(lpAddend);
}

extern "C" LONG InterlockedExchange(LONG volatile* Target, LONG Value) {
    return atomic(Target).exchange(Value);
}

extern "C" LONG InterlockedExchangeAdd(LONG volatile* Addend, LONG Value) {
    return atomic(Addend).fetch_add(Value);
}

extern "C" LONG InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange,
                                           LONG Comperand) {
    // A failed exchange writes the current value into Comperand, and a successful one means
    // Comperand already equalled it, so the old value is returned either way.
    atomic(Destination).compare_exchange_strong(Comperand, Exchange);
    return Comperand;
}
