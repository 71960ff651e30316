// The inflater's hot loop: Huffman-coded symbols decoded and written with
// no check per symbol, while the input and the output both have room for
// a whole step. The inflater (Inflater.h) calls it and takes the last
// bytes of the input and the output one checked step at a time itself.
//
// It comes in variants for the processor's levels (cpu/CpuDispatch.h):
// the one for BMI1 and BMI2 (the AVX2 level) takes bit fields with bextr
// and bzhi and shifts with shrx, which need no count register and no
// separate mask. Every variant gives the same bytes and stops at the same
// place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tess::png {

// Main index bits of the two lookup tables (HuffmanTable.h).
inline constexpr unsigned kLitLenTableBits = 11;
inline constexpr unsigned kDistanceTableBits = 8;

// Input the loop needs before a step: the 8-byte loads of its refills.
inline constexpr size_t kFastInputRoom = 16;
// Writable bytes a step may touch past the end of what it decodes, up to
// kFastOutputRoom + kFastOutputSlack past the write position.
inline constexpr size_t kFastOutputSlack = 16;
// Output the loop needs before a step: a maximal match of 258 bytes, which
// its 32-byte blocks round up to 288, less the slack.
inline constexpr size_t kFastOutputRoom = 288 - kFastOutputSlack;

// The decoder's position; the loop reads it and hands it back advanced.
struct InflateFastState {
    const uint8_t* in;      // next byte not yet in the bit buffer
    const uint8_t* in_end;  // end of the current piece of input
    uint64_t bits;          // LSB first; bits above `count` are 0 or the next input's
    unsigned count;         // valid bits in `bits`
    uint8_t* out;
    uint8_t* limit;
    const uint8_t* window_start;  // back references may not reach before it
};

enum class InflateFastStop {
    kRoom,        // input or output room ran out; the careful path goes on
    kEndOfBlock,  // the block's end code was consumed
    kBad,         // an invalid code or a distance beyond the data
};

// Decodes from the block's tables while there is room; `litlen` and
// `distance` were built with kLitLenTableBits and kDistanceTableBits.
InflateFastStop inflate_fast(InflateFastState& state, const uint32_t* litlen,
                             const uint32_t* distance);

}  // namespace tess::png
