// The processor's level, asked once; see CpuDispatch.h.
#include "cpu/CpuDispatch.h"

#include <atomic>

namespace tess::cpu {

namespace {

CpuLevel detect() {
#if TESS_CPU_X86
    // __builtin_cpu_supports also checks that the operating system saves
    // the wide registers.
    __builtin_cpu_init();
    // The widest level is tested first, and each level needs its whole set of features, so code
    // written for it may use them all.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2") &&
        __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
        __builtin_cpu_supports("fma")) {
        return CpuLevel::kAvx512;
    }
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("fma")) {
        return CpuLevel::kAvx2;
    }
#endif
    return CpuLevel::kBaseline;
}

CpuLevel machine_level() {
    static const CpuLevel level = detect();
    return level;
}

// Starts at the highest level, which limits nothing.
std::atomic<CpuLevel> g_cap{CpuLevel::kAvx512};

}  // namespace

CpuLevel cpu_level() {
    const CpuLevel machine = machine_level();
    const CpuLevel cap = g_cap.load(std::memory_order_relaxed);
    // Relies on CpuLevel's values rising with capability. A cap can lower the level but never
    // raise it above the machine's.
    return cap < machine ? cap : machine;
}

CpuLevelCap::CpuLevelCap(CpuLevel cap) : previous_(g_cap.load()) {
    g_cap.store(cap);
}

// Puts back the cap found at construction, so nested caps must end in reverse order.
CpuLevelCap::~CpuLevelCap() {
    g_cap.store(previous_);
}

// Ignores the cap. The caller's array needs room for three levels, filled from lowest to highest.
int supported_cpu_levels(CpuLevel* levels) {
    int n = 0;
    for (CpuLevel l : {CpuLevel::kBaseline, CpuLevel::kAvx2, CpuLevel::kAvx512}) {
        if (l <= machine_level()) {
            levels[n++] = l;
        }
    }
    return n;
}

}  // namespace tess::cpu
