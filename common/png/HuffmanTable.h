// Lookup tables for the canonical Huffman codes of DEFLATE (RFC 1951).
//
// A code is decoded with one table probe for codewords of up to `main_bits`
// bits and two probes for longer ones: the main table is indexed by the next
// `main_bits` bits of the stream (the stream is LSB first, so the index is the
// bit-reversed codeword), and an entry either is the symbol or points to a
// subtable indexed by the bits that follow. Each entry says how many bits its
// codeword takes, so the decoder consumes them without looking at the code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tess::png {

// Entry layout, one 32-bit word:
//   bits 0..4   bits to consume: the codeword and the extra bits that follow
//               it (main bits for a pointer), so that one shift takes both
//   bits 8..11  for a literal or a length, the main bits of the table looked
//               up next (its template carries them), so that bits 0..15 are
//               a bit-field extraction's start and length that give the main
//               index of the next code; for a distance or another symbol,
//               the codeword's own bits (the extra bits' value starts
//               there); for a pointer, the index bits of its subtable
//   bits 12..15 kind flags below (none: a length or distance base)
//   bits 16..30 literal byte, base value, or subtable start; a length's
//               base takes bits 16..24 and its codeword's bits 26..29
//   bit 31      literal, so that a sign test finds the commonest kind
namespace huffman {
inline constexpr uint32_t kLiteral = 0x80000000u;
inline constexpr uint32_t kSubtable = 0x2000;
inline constexpr uint32_t kEndOfBlock = 0x4000;
inline constexpr uint32_t kInvalid = 0x8000;
// Where a template's next-table field puts the codeword's bits instead,
// above a length's base (at most 258, 9 bits).
inline constexpr unsigned kHighCodeBitsShift = 26;
static_assert(258 < (1u << (kHighCodeBitsShift - 16)) && 15u << kHighCodeBitsShift < kLiteral);

inline constexpr bool is_literal(uint32_t entry) {
    return int32_t(entry) < 0;
}
inline constexpr uint8_t literal_byte(uint32_t entry) {
    return uint8_t(entry >> 16);
}
inline constexpr unsigned consumed_bits(uint32_t entry) {
    return entry & 31;
}
inline constexpr unsigned code_bits(uint32_t entry) {
    return (entry >> 8) & 15;
}
inline constexpr unsigned value(uint32_t entry) {
    return entry >> 16;  // not for literals (literal_byte) nor lengths
}
// The value of a distance or a length entry, its base plus its extra bits'
// value, from the bit buffer as it was before the entry's bits were
// consumed: the extra bits are the consumed bits above the codeword.
inline constexpr unsigned distance_value(uint32_t entry, uint64_t bits_before) {
    return value(entry) + unsigned((bits_before & ((uint64_t{1} << consumed_bits(entry)) - 1)) >>
                                   code_bits(entry));
}
inline constexpr unsigned length_value(uint32_t entry, uint64_t bits_before) {
    return ((entry >> 16) & 0x1ff) +
           unsigned((bits_before & ((uint64_t{1} << consumed_bits(entry)) - 1)) >>
                    (entry >> kHighCodeBitsShift));
}

// Entry of a symbol before its codeword's length is known: the builder
// adds the length to the bits to consume, and puts it in bits 8..11 unless
// `next_bits` (a literal's or a length's next table) is there.
inline constexpr uint32_t make_template(uint32_t flags, unsigned value, unsigned extra,
                                        unsigned next_bits = 0) {
    return flags | (uint32_t(value) << 16) | (next_bits << 8) | extra;
}
}  // namespace huffman

// Builds the table of a code from its code lengths (0 = symbol unused).
// `templates[s]` is the template of symbol s (make_template). Fails on an
// oversubscribed code and on an incomplete one, except the one incomplete
// code that RFC 1951 needs: a single codeword of one bit. A code with no
// codewords at all builds a table of invalid entries.
//
// `table` must hold huffman_table_size(main_bits, symbol_count) entries;
// at most 288 symbols.
bool build_huffman_table(const uint8_t* lengths, unsigned symbol_count, const uint32_t* templates,
                         unsigned main_bits, uint32_t* table);

// Worst case: every symbol longer than the main bits owns a subtable of
// 2^(15 - main_bits) entries.
constexpr size_t huffman_table_size(unsigned main_bits, unsigned symbol_count) {
    return (size_t{1} << main_bits) + size_t{symbol_count} * (size_t{1} << (15 - main_bits));
}

}  // namespace tess::png
