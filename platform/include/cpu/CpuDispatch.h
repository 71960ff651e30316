// The one way the project chooses processor-specific code. A kernel comes in
// variants for levels of the instruction set; the variant that runs is the
// widest the processor (and its operating system) supports, found once per
// process at run time, so one build serves every x86-64 machine. Every
// vector variant has a plain one that gives the same bytes, and tests check
// each variant the machine can run against it.
//
// A variant is a function compiled for its level with
// TESS_CPU_TARGET_AVX2 or TESS_CPU_TARGET_AVX512 (the code inside may use
// that level's intrinsics); the kernel is a CpuKernels value of function
// pointers, and a call site takes the pointer for the running level:
//
//     constexpr cpu::CpuKernels<BlendFn> kBlend{blend_plain, blend_avx2};
//     kBlend.pick()(dst, src, n);
//
// Choosing costs a load and two compares, so it may sit per row; it never
// sits per pixel.
#pragma once

namespace tess::cpu {

enum class CpuLevel {
    kBaseline = 0,  // what the architecture promises (SSE2 on x86-64)
    kAvx2 = 1,      // AVX2 (with BMI1, BMI2 and FMA, which every AVX2 processor has)
    kAvx512 = 2,    // AVX-512 F, BW and VL
};

// The widest level this process uses: the processor's, lowered by a cap.
CpuLevel cpu_level();

// Lowers the level for the life of the object (tests run every variant
// the machine has on the same data this way). Not thread-safe: set it
// before the kernels run.
class CpuLevelCap {
  public:
    explicit CpuLevelCap(CpuLevel cap);
    ~CpuLevelCap();
    CpuLevelCap(const CpuLevelCap&) = delete;
    CpuLevelCap& operator=(const CpuLevelCap&) = delete;

  private:
    CpuLevel previous_;
};

// The levels this machine runs, baseline first; for tests and benchmarks.
// Returns how many were written to `levels` (at most 3).
int supported_cpu_levels(CpuLevel* levels);

template <class Fn>
struct CpuKernels {
    Fn baseline;
    Fn avx2 = nullptr;  // null: no variant of its own, the level below runs
    Fn avx512 = nullptr;

    Fn pick() const {
        const CpuLevel level = cpu_level();
        if (level >= CpuLevel::kAvx512 && avx512 != nullptr) {
            return avx512;
        }
        if (level >= CpuLevel::kAvx2 && avx2 != nullptr) {
            return avx2;
        }
        return baseline;
    }
};

}  // namespace tess::cpu

// Compiles one function for a level. Only x86-64 has levels above the
// baseline; elsewhere the macros are empty and the variants that use them
// are left out by `#if TESS_CPU_X86`.
#if defined(__x86_64__)
#define TESS_CPU_X86 1
#define TESS_CPU_TARGET_AVX2 __attribute__((target("avx2,bmi,bmi2,fma")))
#define TESS_CPU_TARGET_AVX512 \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx2,bmi,bmi2,fma")))
#else
#define TESS_CPU_X86 0
#define TESS_CPU_TARGET_AVX2
#define TESS_CPU_TARGET_AVX512
#endif
