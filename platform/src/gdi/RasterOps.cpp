/*
 * Maps a GDI raster operation code to a function that combines one row of 32-bit pixels, together
 * with flags saying which inputs it needs. Each operation is a small struct whose static f gives
 * the result for one pixel from source s, destination d and pattern p. Templates wrap that formula
 * in a loop with or without a source row, and raster_op picks the finished kernel. There is no
 * shared state, so lookups and kernels can run on several threads as long as their rows are
 * separate.
 */
#include "RasterOps.h"

#include <cstring>

#include "cpu/CpuDispatch.h"
#include "win/gdi.h"

// x86-64 promises only SSE2; every kernel is compiled for AVX2 as well and
// the variant the processor runs is chosen when the operation is looked up
// (cpu/CpuDispatch.h). Twice the width per load brings the combining
// operations to the speed of a plain copy. The loops are written once and
// inlined into each variant, which the compiler vectorises for its level.

namespace tess::platform::gdi {

namespace {

struct SrcCopy {
    static uint32_t f(uint32_t s, uint32_t, uint32_t) { return s; }
};
struct SrcPaint {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t) { return s | d; }
};
struct SrcAnd {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t) { return s & d; }
};
// Applying the same source twice restores the destination, as (d ^ s) ^ s = d.
struct SrcInvert {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t) { return s ^ d; }
};
// Keeps the source bits where the destination is clear: s = 0x00ff00ff over d = 0x0000ffff gives
// 0x00ff0000.
struct SrcErase {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t) { return s & ~d; }
};
struct NotSrcCopy {
    static uint32_t f(uint32_t s, uint32_t, uint32_t) { return ~s; }
};
struct NotSrcErase {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t) { return ~(s | d); }
};
struct MergeCopy {
    static uint32_t f(uint32_t s, uint32_t, uint32_t p) { return s & p; }
};
struct MergePaint {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t) { return ~s | d; }
};
struct PatCopy {
    static uint32_t f(uint32_t, uint32_t, uint32_t p) { return p; }
};
// The one operation here that reads all three inputs.
struct PatPaint {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t p) { return p | ~s | d; }
};
struct PatInvert {
    static uint32_t f(uint32_t, uint32_t d, uint32_t p) { return p ^ d; }
};
struct DstInvert {
    static uint32_t f(uint32_t, uint32_t d, uint32_t) { return ~d; }
};
struct Blackness {
    static uint32_t f(uint32_t, uint32_t, uint32_t) { return 0; }
};
// White in the three colour bytes, with the top byte left clear.
struct Whiteness {
    static uint32_t f(uint32_t, uint32_t, uint32_t) { return 0x00ffffffu; }
};

// Source-free kernels never read s.
template <class Op>
[[gnu::always_inline]] inline void loop_no_source(uint32_t* __restrict d, int n, uint32_t p) {
    // Op::f still takes a source argument, so a constant zero fills the place.
    for (int i = 0; i < n; ++i) {
        d[i] = Op::f(0, d[i], p);
    }
}

// __restrict promises that the two rows do not overlap, which lets the compiler vectorise without
// checking. Calling this with overlapping rows is undefined behaviour.
template <class Op>
[[gnu::always_inline]] inline void loop_with_source(uint32_t* __restrict d,
                                                    const uint32_t* __restrict s, int n,
                                                    uint32_t p) {
    for (int i = 0; i < n; ++i) {
        d[i] = Op::f(s[i], d[i], p);
    }
}

// The source parameter is there only to fit the RowKernel signature and is never touched, so it
// may be null.
template <class Op>
void no_source(uint32_t* d, const uint32_t*, int n, uint32_t p) {
    loop_no_source<Op>(d, n, p);
}
template <class Op>
void with_source(uint32_t* d, const uint32_t* s, int n, uint32_t p) {
    loop_with_source<Op>(d, s, n, p);
}
#if TESS_CPU_X86
// The loop must be inlined here to be compiled for AVX2; as a separate function it would be built
// for the baseline level. This variant must run only on a processor that has AVX2.
template <class Op>
TESS_CPU_TARGET_AVX2 void no_source_avx2(uint32_t* d, const uint32_t*, int n, uint32_t p) {
    loop_no_source<Op>(d, n, p);
}
template <class Op>
TESS_CPU_TARGET_AVX2 void with_source_avx2(uint32_t* d, const uint32_t* s, int n, uint32_t p) {
    loop_with_source<Op>(d, s, n, p);
}
#endif

template <class Op>
RowKernel kernel_no_source() {
#if TESS_CPU_X86
    // The baseline variant comes first and the AVX2 one second; swapping them would mismatch
    // kernel and processor.
    return cpu::CpuKernels<RowKernel>{no_source<Op>, no_source_avx2<Op>}.pick();
#else
    return no_source<Op>;
#endif
}

template <class Op>
RowKernel kernel_with_source() {
#if TESS_CPU_X86
    return cpu::CpuKernels<RowKernel>{with_source<Op>, with_source_avx2<Op>}.pick();
#else
    return with_source<Op>;
#endif
}

// memmove allows the rows to overlap, as when an image is scrolled sideways within itself. n must
// not be negative, because it is converted to an unsigned size.
void copy_kernel(uint32_t* d, const uint32_t* s, int n, uint32_t) {
    std::memmove(d, s, static_cast<size_t>(n) * 4);
}

}  // namespace

// The first three flags say whether the operation reads the source, the destination and the
// pattern, and the last is set for SRCCOPY alone. They have to agree with the formula: PATINVERT,
// p ^ d, has false, true, true. A new operation also needs the kernel family that fits, since the
// source-free loop passes zero for s.
RasterOp raster_op(DWORD rop) {
    switch (rop) {
        case SRCCOPY:
            return {copy_kernel, true, false, false, true};
        case SRCPAINT:
            return {kernel_with_source<SrcPaint>(), true, true, false, false};
        case SRCAND:
            return {kernel_with_source<SrcAnd>(), true, true, false, false};
        case SRCINVERT:
            return {kernel_with_source<SrcInvert>(), true, true, false, false};
        case SRCERASE:
            return {kernel_with_source<SrcErase>(), true, true, false, false};
        case NOTSRCCOPY:
            return {kernel_with_source<NotSrcCopy>(), true, false, false, false};
        case NOTSRCERASE:
            return {kernel_with_source<NotSrcErase>(), true, true, false, false};
        case MERGECOPY:
            return {kernel_with_source<MergeCopy>(), true, false, true, false};
        case MERGEPAINT:
            return {kernel_with_source<MergePaint>(), true, true, false, false};
        case PATCOPY:
            return {kernel_no_source<PatCopy>(), false, false, true, false};
        case PATPAINT:
            return {kernel_with_source<PatPaint>(), true, true, true, false};
        case PATINVERT:
            return {kernel_no_source<PatInvert>(), false, true, true, false};
        case DSTINVERT:
            return {kernel_no_source<DstInvert>(), false, true, false, false};
        case BLACKNESS:
            return {kernel_no_source<Blackness>(), false, false, false, false};
        case WHITENESS:
            return {kernel_no_source<Whiteness>(), false, false, false, false};
        // An unsupported code yields a RasterOp with its default values, which the caller has to
        // recognise before running a row.
        default:
            return {};
    }
}

}  // namespace tess::platform::gdi
