// Canonical code assignment (RFC 1951 3.2.2) written straight into lookup
// tables; see HuffmanTable.h for the entry layout.
#include "common/png/HuffmanTable.h"

#include <algorithm>
#include <array>

namespace tess::png {

namespace {
constexpr unsigned kMaxCodeLength = 15;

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
    // A complete code covers every main entry; the others have holes that
    // must decode as invalid. Either way a subtable's prefix starts free.
    if (left > 0 || max_length > main_bits) {
        std::fill(table, table + main_size, invalid);
    }
    if (codes == 0) {
        return true;
    }

    unsigned next_code[kMaxCodeLength + 2] = {};
    unsigned code = 0;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        code = (code + count[len - 1]) << 1;
        next_code[len] = code;
    }

    const unsigned sub_bits = max_length > main_bits ? max_length - main_bits : 0;
    const unsigned sub_size = 1u << sub_bits;
    unsigned next_free = main_size;
    for (unsigned s = 0; s < symbol_count; ++s) {
        const unsigned len = lengths[s];
        if (len == 0) {
            continue;
        }
        const unsigned reversed = reverse_bits(next_code[len]++, len);
        const unsigned field = (templates[s] & kLiteral) ? main_bits : len;
        const uint32_t entry = templates[s] + len + (field << 8);
        if (len <= main_bits) {
            for (unsigned i = reversed; i < main_size; i += 1u << len) {
                table[i] = entry;
            }
            continue;
        }
        const unsigned prefix = reversed & (main_size - 1);
        if ((table[prefix] & kSubtable) == 0) {
            table[prefix] = kSubtable | (next_free << 16) | (sub_bits << 8) | main_bits;
            for (unsigned i = 0; i < sub_size; ++i) {
                table[next_free + i] = invalid;
            }
            next_free += sub_size;
        }
        const unsigned start = value(table[prefix]);
        for (unsigned i = reversed >> main_bits; i < sub_size; i += 1u << (len - main_bits)) {
            table[start + i] = entry;
        }
    }
    return true;
}

}  // namespace tess::png
