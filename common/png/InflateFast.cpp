// The inflater's unchecked loop; see InflateFast.h.
//
// What bounds its speed is the chain from one table entry to the next: the
// entry's length shifts the bit buffer, and the shifted buffer indexes the
// next lookup. Everything else is kept off that chain and out of the
// instruction stream where it can be:
//  - the next entry is looked up before the buffer is refilled (a refill
//    only adds bits above the valid ones), so the refill's load and shift
//    run beside the lookup instead of before it;
//  - a literal's entry holds the start and length of the next code's main
//    index, so with bextr the index is one instruction from the entry (not a
//    shift and a mask), and the shift of the buffer runs beside it; a
//    length's entry does the same for the distance that follows it;
//  - one refill serves up to four literals, each taking at most the table's
//    main bits, so a run of literals costs a lookup, a shift and a store each;
//    and one serves a whole match, as a length and a distance take at most
//    48 of the 64 bits a refill leaves;
//  - the bit count keeps only its low byte meaningful: an entry's low byte is
//    the bits it consumes, so the whole entry is subtracted without masking;
//  - the refill is branch-free: an unaligned 8-byte load shifted in above the
//    valid bits, the input advanced by the whole bytes that fitted.
// Hence the room it needs: 16 bytes of input for the refills of a step,
// and a maximal match of output with the slack of its wide copies.
#include "common/png/InflateFast.h"

#include <array>
#include <bit>
#include <cstring>

#include "common/png/HuffmanTable.h"
#include "cpu/CpuDispatch.h"

namespace tess::png {

namespace {
using namespace huffman;

constexpr uint32_t kLitLenMask = (1u << kLitLenTableBits) - 1;
constexpr uint32_t kDistanceMask = (1u << kDistanceTableBits) - 1;

[[gnu::always_inline]] inline uint64_t load_le64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;  // the build targets little-endian hosts
}

[[gnu::always_inline]] inline void copy8(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, 8);
}

[[gnu::always_inline]] inline void copy16(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, 16);
}

// One block of N bytes in one load and one store where the level has
// registers that wide: through a vector value, as a plain memcpy of 32
// bytes is split in two for the sake of older processors. The copies in
// and out of the value are unaligned.
template <size_t N>
using Block [[gnu::vector_size(N)]] = uint8_t;
template <size_t N>
[[gnu::always_inline]] inline void copy_block(uint8_t* to, const uint8_t* from) {
    Block<N> v;
    std::memcpy(&v, from, N);
    std::memcpy(to, &v, N);
}

// For a distance d below 8: the multiplier that repeats d bytes over a
// word, and the step (the largest multiple of d up to 8) by which that word
// may be stored again with its pattern still in phase.
constexpr std::array<uint64_t, 8> kRepeat = [] {
    std::array<uint64_t, 8> r{};
    for (unsigned d = 1; d < 8; ++d) {
        for (unsigned at = 0; at < 8; at += d) {
            r[d] |= uint64_t{1} << (8 * at);
        }
    }
    return r;
}();
constexpr uint8_t kPatternStep[8] = {0, 8, 8, 6, 8, 5, 6, 7};

// Copies a match whose source may overlap its destination, a block at a
// time, the first 32 bytes without a loop as most matches are short. A
// distance of at least a block lets each block read only bytes written
// before it: kBlock bytes (32 at the AVX2 level) from kBlock back, 16
// from 16 back and words from 8 back. A run of one byte is stored 16 bytes
// at a time; other distances below 8 repeat the source's first d bytes
// over a word, which is then stored again and again: no load waits for a
// store just made. Writes less than kBlock bytes past out + length, and
// not past out + 288 (kFastOutputRoom).
template <size_t kBlock>
[[gnu::always_inline]] inline uint8_t* copy_match(uint8_t* out, unsigned distance,
                                                  unsigned length) {
    uint8_t* const end = out + length;
    const uint8_t* src = out - distance;
    if (distance >= kBlock) [[likely]] {
        // Text's matches are mostly this, and most are 32 bytes or less.
        copy_block<kBlock>(out, src);
        if (kBlock < 32) {
            copy_block<kBlock>(out + kBlock, src + kBlock);
            out += kBlock;
            src += kBlock;
        }
        for (out += kBlock, src += kBlock; out < end; out += kBlock, src += kBlock) {
            copy_block<kBlock>(out, src);
        }
        return end;
    }
    if (kBlock > 16 && distance >= 16) {
        do {
            copy16(out, src);
            out += 16;
            src += 16;
        } while (out < end);
        return end;
    }
    if (distance >= 8) {
        copy8(out, src);
        copy8(out + 8, src + 8);
        for (out += 16, src += 16; out < end; out += 8, src += 8) {
            copy8(out, src);
        }
        return end;
    }
    if (distance == 1) {
        // A run of one byte, the commonest short distance (a flat picture's
        // filtered rows), in 16-byte stores; the byte is read alone, as a
        // wider load would overlap the stores just made and wait for them.
        const Block<16> run = Block<16>{} + src[0];
        do {
            std::memcpy(out, &run, 16);
            out += 16;
        } while (out < end);
        return end;
    }
    // The bytes of the load past the source's first d are masked away.
    const uint64_t pattern =
        (load_le64(src) & ((uint64_t{1} << (8 * distance)) - 1)) * kRepeat[distance];
    const unsigned step = kPatternStep[distance];
    do {
        std::memcpy(out, &pattern, 8);
        out += step;
    } while (out < end);
    return end;
}

// The value of a distance or length entry, its base plus its extra bits'
// value, from the bit buffer before the entry's bits are consumed
// (huffman::distance_value and length_value). At the BMI2 level bzhi keeps
// the consumed bits (the compiler spells the mask out in three steps;
// written out because an intrinsic cannot be inlined into this function,
// which has no target of its own), and shrx drops the codeword's, its
// count rotated down from the entry: shrx reads only the count's low six
// bits, and the entry's bits above the codeword's are clear there.
[[gnu::always_inline]] inline unsigned extra_bits(uint32_t e, uint64_t bits, unsigned rotate) {
    uint64_t low;
#if TESS_CPU_X86
    asm("bzhi %2, %1, %0" : "=r"(low) : "r"(bits), "r"(uint64_t{e}));
#else
    low = bits & ((uint64_t{1} << consumed_bits(e)) - 1);
#endif
    return unsigned(low >> (std::rotr(e, int(rotate)) & 63));
}
template <bool kBmi2>
[[gnu::always_inline]] inline unsigned distance_of(uint32_t e, uint64_t bits) {
    if constexpr (kBmi2 && TESS_CPU_X86) {
        return value(e) + extra_bits(e, bits, 8);
    }
    return distance_value(e, bits);
}
template <bool kBmi2>
[[gnu::always_inline]] inline unsigned length_of(uint32_t e, uint64_t bits) {
    if constexpr (kBmi2 && TESS_CPU_X86) {
        return ((e >> 16) & 0x1ff) + extra_bits(e, bits, kHighCodeBitsShift);
    }
    return length_value(e, bits);
}

// The main index of the code after a literal or a length (in its own
// table), from the bit buffer before the entry's bits are consumed: the
// entry's low half is the start and length of that field (bextr is BMI1).
[[gnu::always_inline]] inline uint64_t next_index(uint32_t e, uint64_t bits) {
    uint64_t index;
#if TESS_CPU_X86
    asm("bextr %2, %1, %0" : "=r"(index) : "r"(bits), "r"(uint64_t{e}));
#else
    index = (bits >> (e & 63)) & ((1u << code_bits(e)) - 1);
#endif
    return index;
}

template <bool kBmi2, size_t kBlock>
[[gnu::always_inline]] inline InflateFastStop fast_loop(InflateFastState& s, const uint32_t* lit,
                                                        const uint32_t* dist) {
    const uint8_t* in = s.in;
    uint64_t bits = s.bits;
    uint32_t count = s.count;  // only the low byte counts, see above
    uint8_t* op = s.out;
    const uint8_t* const window_start = s.window_start;
    // The last positions from which a whole step fits.
    const uint8_t* const in_last =
        s.in_end - in >= ptrdiff_t(kFastInputRoom) ? s.in_end - kFastInputRoom : nullptr;
    const uint8_t* const out_last =
        s.limit - op >= ptrdiff_t(kFastOutputRoom) ? s.limit - kFastOutputRoom : nullptr;
    InflateFastStop stop = InflateFastStop::kRoom;

    // Shifts by (entry & 63) take no masking instruction on x86.
    auto consume = [&](uint32_t e) {
        bits >>= (e & 63);
        count -= e;
    };
    // After a refill all 64 bits of the buffer are the stream's, whatever
    // the count says: the count only stops at 56 so that the input pointer
    // moves by whole bytes.
    auto refill = [&] {
        bits |= load_le64(in) << (count & 63);
        in += (~count & 63) >> 3;
        count |= 56;
    };
    if (in_last == nullptr || out_last == nullptr || in > in_last || op > out_last) {
        return stop;
    }
    if (count < 64) {
        refill();  // all 64 bits valid already: a refill would shift by 0
    }
    uint32_t e = lit[bits & kLitLenMask];
    for (;;) {
        // Here the buffer holds 64 bits of the stream, at least 56 counted,
        // and `e` is the main-table entry for them.
        if (is_literal(e)) {
            // Main-table literals take at most 11 bits: before the fourth,
            // 23 of the 56 are left, enough to find the main index of the
            // code after it.
            unsigned n = 0;
            do {
                const uint32_t literal = e;
                if constexpr (kBmi2) {
                    e = lit[next_index(literal, bits)];
                    consume(literal);
                } else {
                    consume(literal);
                    e = lit[bits & kLitLenMask];
                }
                op[n++] = literal_byte(literal);
            } while (n < 4 && is_literal(e));
            op += n;
            refill();
            if (in > in_last || op > out_last) [[unlikely]] {
                break;
            }
            continue;
        }
        if (e & (kSubtable | kEndOfBlock | kInvalid)) [[unlikely]] {
            if (e & kSubtable) {
                e = lit[value(e) + ((bits >> kLitLenTableBits) & ((1u << code_bits(e)) - 1))];
                if (is_literal(e)) {
                    consume(e);
                    *op++ = literal_byte(e);
                    e = lit[bits & kLitLenMask];
                    refill();
                    if (in > in_last || op > out_last) {
                        break;
                    }
                    continue;
                }
            }
            if (e & (kEndOfBlock | kInvalid)) {
                consume(e);
                stop = (e & kEndOfBlock) ? InflateFastStop::kEndOfBlock : InflateFastStop::kBad;
                break;
            }
        }
        // A match takes at most 15 + 5 bits of length and 15 + 13 of
        // distance: 48 of the 64, so one refill serves both, and the 16
        // left are enough for the main index of the next code.
        const unsigned length = length_of<kBmi2>(e, bits);
        if constexpr (kBmi2) {
            const uint32_t length_entry = e;
            e = dist[next_index(length_entry, bits)];
            consume(length_entry);
        } else {
            consume(e);
            e = dist[bits & kDistanceMask];
        }
        if (e & (kSubtable | kInvalid)) [[unlikely]] {
            if (e & kSubtable) {
                e = dist[value(e) + ((bits >> kDistanceTableBits) & ((1u << code_bits(e)) - 1))];
            }
            if (e & kInvalid) {
                stop = InflateFastStop::kBad;
                break;
            }
        }
        const unsigned distance = distance_of<kBmi2>(e, bits);
        consume(e);
        if (distance > size_t(op - window_start)) [[unlikely]] {
            stop = InflateFastStop::kBad;
            break;
        }
        // The next entry is looked up before the copy, which then runs
        // beside the lookup.
        e = lit[bits & kLitLenMask];
        refill();
        op = copy_match<kBlock>(op, distance, length);
        if (in > in_last || op > out_last) [[unlikely]] {
            break;
        }
    }
    s.in = in;
    s.bits = bits;
    s.count = count & 0xff;
    s.out = op;
    return stop;
}

// The loop vectoriser would turn the 8- and 16-byte copy loops into 32-byte
// ones behind a run-time overlap test: code that never runs (the copies
// overlap by design), and the registers it takes make the hot path spill.
#if defined(__clang__)
#define TESS_NO_LOOP_VECTORIZE
#else
#define TESS_NO_LOOP_VECTORIZE [[gnu::optimize("no-tree-loop-vectorize")]]
#endif

TESS_NO_LOOP_VECTORIZE InflateFastStop inflate_fast_plain(InflateFastState& s, const uint32_t* lit,
                                                          const uint32_t* dist) {
    return fast_loop<false, 16>(s, lit, dist);
}

#if TESS_CPU_X86
TESS_NO_LOOP_VECTORIZE TESS_CPU_TARGET_AVX2 InflateFastStop
inflate_fast_bmi2(InflateFastState& s, const uint32_t* lit, const uint32_t* dist) {
    return fast_loop<true, 32>(s, lit, dist);
}
#endif

using InflateFastFn = InflateFastStop (*)(InflateFastState&, const uint32_t*, const uint32_t*);
#if TESS_CPU_X86
constexpr cpu::CpuKernels<InflateFastFn> kInflateFast{inflate_fast_plain, inflate_fast_bmi2};
#else
constexpr cpu::CpuKernels<InflateFastFn> kInflateFast{inflate_fast_plain};
#endif
}  // namespace

InflateFastStop inflate_fast(InflateFastState& state, const uint32_t* litlen,
                             const uint32_t* distance) {
    return kInflateFast.pick()(state, litlen, distance);
}

}  // namespace tess::png
