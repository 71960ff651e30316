// Canonical code assignment (RFC 1951 3.2.2) written straight into lookup
// tables; see HuffmanTable.h for the entry layout.
#include "common/png/HuffmanTable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tess::png {

namespace {
constexpr unsigned kMaxCodeLength = 15;
constexpr unsigned kMaxSymbols = 288;

// The low `length` bits of code in reverse order, a byte at a time.
constexpr auto kReversedBytes = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned r = 0;
        for (unsigned i = 0; i < 8; ++i) {
            r |= ((b >> i) & 1) << (7 - i);
        }
        t[b] = uint8_t(r);
    }
    return t;
}();

unsigned reverse_bits(unsigned code, unsigned length) {
    const unsigned reversed16 =
        unsigned(kReversedBytes[code & 0xff]) << 8 | kReversedBytes[code >> 8];
    return reversed16 >> (16 - length);
}
}  // namespace

bool build_huffman_table(const uint8_t* lengths, unsigned symbol_count, const uint32_t* templates,
                         unsigned main_bits, uint32_t* table) {
    using namespace huffman;
    if (symbol_count > kMaxSymbols) {
        return false;
    }
    unsigned count[kMaxCodeLength + 1] = {};
    for (unsigned s = 0; s < symbol_count; ++s) {
        if (lengths[s] > kMaxCodeLength) {
            return false;
        }
        ++count[lengths[s]];
    }
    count[0] = 0;

    // Kraft sum: `left` is the number of unused codewords at each length.
    int left = 1;
    unsigned codes = 0;
    unsigned max_length = 0;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        left = left * 2 - int(count[len]);
        if (left < 0) {
            return false;  // oversubscribed
        }
        codes += count[len];
        if (count[len] != 0) {
            max_length = len;
        }
    }
    const bool single_one_bit_code = codes == 1 && count[1] == 1;
    if (left > 0 && codes != 0 && !single_one_bit_code) {
        return false;  // incomplete
    }

    const unsigned main_size = 1u << main_bits;
    const uint32_t invalid = kInvalid | 1;
    if (codes == 0) {
        std::fill(table, table + main_size, invalid);
        return true;
    }

    // The symbols in code order: by length, then by symbol.
    unsigned offset[kMaxCodeLength + 2] = {};
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        offset[len + 1] = offset[len] + count[len];
    }
    uint16_t sorted[kMaxSymbols];
    for (unsigned s = 0; s < symbol_count; ++s) {
        if (lengths[s] != 0) {
            sorted[offset[lengths[s]]++] = uint16_t(s);
        }
    }

    // The main table grows from 2 entries by doubling: a copy of the first
    // half repeats every shorter code's entry under the next bit's two
    // values, and the codes of the new length then take their own places
    // (where only copies of unused places were). Unused places start
    // invalid, so the holes of the one incomplete code stay invalid.
    table[0] = invalid;
    table[1] = invalid;
    const auto entry_of = [&](unsigned symbol, unsigned len) {
        const uint32_t t = templates[symbol];
        return t + len + (code_bits(t) != 0 ? len << kHighCodeBitsShift : len << 8);
    };
    unsigned next = 0;  // in `sorted`
    unsigned code = 0;  // the canonical code of sorted[next], MSB first
    for (unsigned len = 1; len <= main_bits; ++len) {
        if (len > 1) {
            std::memcpy(table + (1u << (len - 1)), table, sizeof(uint32_t) << (len - 1));
        }
        for (const unsigned end = next + count[len]; next < end; ++next, ++code) {
            table[reverse_bits(code, len)] = entry_of(sorted[next], len);
        }
        code <<= 1;
    }

    // Longer codes go to subtables under their first main_bits bits, all
    // of 2^(max_length - main_bits) entries.
    const unsigned sub_bits = max_length > main_bits ? max_length - main_bits : 0;
    const unsigned sub_size = 1u << sub_bits;
    unsigned next_free = main_size;
    for (unsigned len = main_bits + 1; len <= max_length; ++len) {
        for (const unsigned end = next + count[len]; next < end; ++next, ++code) {
            const unsigned reversed = reverse_bits(code, len);
            const unsigned prefix = reversed & (main_size - 1);
            if ((table[prefix] & kSubtable) == 0) {
                table[prefix] = kSubtable | (next_free << 16) | (sub_bits << 8) | main_bits;
                std::fill(table + next_free, table + next_free + sub_size, invalid);
                next_free += sub_size;
            }
            const unsigned start = value(table[prefix]);
            const uint32_t entry = entry_of(sorted[next], len);
            for (unsigned i = reversed >> main_bits; i < sub_size; i += 1u << (len - main_bits)) {
                table[start + i] = entry;
            }
        }
        code <<= 1;
    }
    return true;
}

}  // namespace tess::png
