#include "RasterOps.h"

#include <cstring>

#include "win/gdi.h"

// x86-64 promises only SSE2; the kernels are built for AVX2 as well and the
// loader picks the variant the processor runs. Twice the width per load
// brings the combining operations to the speed of a plain copy.
// Clang does not clone function templates, so its builds keep one variant.
// Nor does a ThreadSanitizer build: the loader runs the variant picker
// before the sanitizer is set up, which crashes the program at start.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define KERNEL_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KERNEL_CLONES
#endif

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
struct SrcInvert {
    static uint32_t f(uint32_t s, uint32_t d, uint32_t) { return s ^ d; }
};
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
struct Whiteness {
    static uint32_t f(uint32_t, uint32_t, uint32_t) { return 0x00ffffffu; }
};

// Source-free kernels never read s.
template <class Op>
KERNEL_CLONES void kernel_no_source(uint32_t* __restrict d, const uint32_t*, int n, uint32_t p) {
    for (int i = 0; i < n; ++i) {
        d[i] = Op::f(0, d[i], p);
    }
}

template <class Op>
KERNEL_CLONES void kernel_with_source(uint32_t* __restrict d, const uint32_t* __restrict s, int n,
                                      uint32_t p) {
    for (int i = 0; i < n; ++i) {
        d[i] = Op::f(s[i], d[i], p);
    }
}

void copy_kernel(uint32_t* d, const uint32_t* s, int n, uint32_t) {
    std::memmove(d, s, static_cast<size_t>(n) * 4);
}

}  // namespace

RasterOp raster_op(DWORD rop) {
    switch (rop) {
        case SRCCOPY:
            return {copy_kernel, true, false, false, true};
        case SRCPAINT:
            return {kernel_with_source<SrcPaint>, true, true, false, false};
        case SRCAND:
            return {kernel_with_source<SrcAnd>, true, true, false, false};
        case SRCINVERT:
            return {kernel_with_source<SrcInvert>, true, true, false, false};
        case SRCERASE:
            return {kernel_with_source<SrcErase>, true, true, false, false};
        case NOTSRCCOPY:
            return {kernel_with_source<NotSrcCopy>, true, false, false, false};
        case NOTSRCERASE:
            return {kernel_with_source<NotSrcErase>, true, true, false, false};
        case MERGECOPY:
            return {kernel_with_source<MergeCopy>, true, false, true, false};
        case MERGEPAINT:
            return {kernel_with_source<MergePaint>, true, true, false, false};
        case PATCOPY:
            return {kernel_no_source<PatCopy>, false, false, true, false};
        case PATPAINT:
            return {kernel_with_source<PatPaint>, true, true, true, false};
        case PATINVERT:
            return {kernel_no_source<PatInvert>, false, true, true, false};
        case DSTINVERT:
            return {kernel_no_source<DstInvert>, false, true, false, false};
        case BLACKNESS:
            return {kernel_no_source<Blackness>, false, false, false, false};
        case WHITENESS:
            return {kernel_no_source<Whiteness>, false, false, false, false};
        default:
            return {};
    }
}

}  // namespace tess::platform::gdi
