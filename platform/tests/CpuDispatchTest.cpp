// The choice of a kernel variant: the widest the process may use, and the
// level below when a kernel has no variant of its own for a level.
#include <gtest/gtest.h>

#include "cpu/CpuDispatch.h"

namespace {

using tess::cpu::CpuKernels;
using tess::cpu::CpuLevel;
using tess::cpu::CpuLevelCap;

int baseline() {
    return 0;
}
int avx2() {
    return 1;
}
int avx512() {
    return 2;
}

TEST(CpuDispatch, PicksTheWidestVariantAtOrBelowTheLevel) {
    CpuLevel levels[3];
    const int count = tess::cpu::supported_cpu_levels(levels);
    ASSERT_GE(count, 1);
    EXPECT_EQ(levels[0], CpuLevel::kBaseline);
    EXPECT_EQ(levels[count - 1], tess::cpu::cpu_level());
    const CpuKernels<int (*)()> all{baseline, avx2, avx512};
    const CpuKernels<int (*)()> no_avx2{baseline, nullptr, avx512};
    const CpuKernels<int (*)()> only_baseline{baseline};
    for (int i = 0; i < count; ++i) {
        const CpuLevelCap cap(levels[i]);
        EXPECT_EQ(tess::cpu::cpu_level(), levels[i]);
        EXPECT_EQ(all.pick()(), int(levels[i]));
        EXPECT_EQ(no_avx2.pick()(), levels[i] == CpuLevel::kAvx512 ? 2 : 0);
        EXPECT_EQ(only_baseline.pick()(), 0);
    }
}

TEST(CpuDispatch, ACapEndsWithItsScope) {
    const CpuLevel before = tess::cpu::cpu_level();
    {
        const CpuLevelCap cap(CpuLevel::kBaseline);
        EXPECT_EQ(tess::cpu::cpu_level(), CpuLevel::kBaseline);
        {
            // A cap above the machine's level does not raise it.
            const CpuLevelCap wide(CpuLevel::kAvx512);
            EXPECT_EQ(tess::cpu::cpu_level(), before);
        }
        EXPECT_EQ(tess::cpu::cpu_level(), CpuLevel::kBaseline);
    }
    EXPECT_EQ(tess::cpu::cpu_level(), before);
}

}  // namespace
