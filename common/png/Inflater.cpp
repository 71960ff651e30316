// DEFLATE decoding with lookup tables; see Inflater.h.
//
// Most symbols go through the unchecked loop (InflateFast.h), which runs
// while a whole step fits in the input and the output; the last bytes of
// the input and the output go through a careful path here that checks each
// step.
#include "common/png/Inflater.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tess::png {

namespace {
using namespace huffman;

constexpr unsigned kLitLenSymbols = 288;
constexpr unsigned kDistanceSymbols = 32;
constexpr unsigned kCodeLengthSymbols = 19;
// The unchecked loop's writes past its room stay inside the caller's slack.
static_assert(Inflater::kOutputSlack >= kFastOutputSlack);

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Order in which the code-length code's lengths are sent (RFC 1951 3.2.7).
constexpr uint8_t kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

struct Templates {
    std::array<uint32_t, kLitLenSymbols> litlen{};
    std::array<uint32_t, kDistanceSymbols> distance{};
    std::array<uint32_t, kCodeLengthSymbols> code_length{};
};

constexpr Templates make_templates() {
    Templates t;
    for (unsigned s = 0; s < kLitLenSymbols; ++s) {
        if (s < 256) {
            t.litlen[s] = make_template(kLiteral, s, 0, kLitLenTableBits);
        } else if (s == 256) {
            t.litlen[s] = make_template(kEndOfBlock, 0, 0);
        } else if (s < 286) {
            t.litlen[s] =
                make_template(0, kLengthBase[s - 257], kLengthExtra[s - 257], kDistanceTableBits);
        } else {
            t.litlen[s] = make_template(kInvalid, 0, 0);
        }
    }
    for (unsigned s = 0; s < kDistanceSymbols; ++s) {
        t.distance[s] = s < 30 ? make_template(0, kDistanceBase[s], kDistanceExtra[s])
                               : make_template(kInvalid, 0, 0);
    }
    for (unsigned s = 0; s < kCodeLengthSymbols; ++s) {
        t.code_length[s] = make_template(0, s, 0);
    }
    return t;
}
constexpr Templates kTemplates = make_templates();

inline uint64_t load_le64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;  // the build targets little-endian hosts
}

inline uint32_t lookup(const uint32_t* table, unsigned main_bits, uint64_t bits) {
    uint32_t e = table[bits & ((1u << main_bits) - 1)];
    if (e & kSubtable) {
        e = table[value(e) + ((bits >> main_bits) & ((1u << code_bits(e)) - 1))];
    }
    return e;
}
}  // namespace

Inflater::Inflater(const uint8_t* data, size_t size, DeflateWrapper wrapper)
    : Inflater(&single_, 1, wrapper) {
    single_ = {data, size};
}

Inflater::Inflater(const InflateInput* pieces, size_t count, DeflateWrapper wrapper)
    : pieces_(pieces),
      piece_count_(count),
      state_(wrapper == DeflateWrapper::kZlib ? State::kZlibHeader : State::kBlockHeader) {}

// Moves to the next piece that has bytes; false when none is left.
bool Inflater::next_piece() {
    while (in_ == in_end_ && next_piece_ < piece_count_) {
        const InflateInput& p = pieces_[next_piece_++];
        in_ = p.data;
        in_end_ = p.data + p.size;
    }
    return in_ != in_end_;
}

void Inflater::refill_slow() {
    if (in_end_ - in_ >= 8) {
        bits_ |= load_le64(in_) << bit_count_;
        in_ += (63 - bit_count_) >> 3;
        bit_count_ |= 56;
        return;
    }
    while (bit_count_ <= 56) {
        uint64_t byte = 0;
        if (in_ < in_end_ || next_piece()) {
            byte = *in_++;
        } else {
            ++overrun_;
        }
        bits_ |= byte << bit_count_;
        bit_count_ += 8;
    }
}

uint32_t Inflater::take(unsigned n) {
    if (bit_count_ < n) {
        refill_slow();
    }
    const uint32_t v = uint32_t(bits_ & ((uint64_t{1} << n) - 1));
    bits_ >>= n;
    bit_count_ -= n;
    return v;
}

bool Inflater::read_zlib_header() {
    // CMF: method 8 (DEFLATE) in the low nibble; FLG: no preset dictionary,
    // and CMF * 256 + FLG a multiple of 31 (RFC 1950 2.2).
    const unsigned cmf = take(8);
    const unsigned flg = take(8);
    return !truncated() && (cmf & 0x0f) == 8 && (cmf >> 4) <= 7 && (flg & 0x20) == 0 &&
           (cmf * 256 + flg) % 31 == 0;
}

void Inflater::build_fixed_tables() {
    // RFC 1951 3.2.6.
    uint8_t lengths[kLitLenSymbols + kDistanceSymbols];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    std::fill(lengths + 288, lengths + 320, 5);
    build_huffman_table(lengths, kLitLenSymbols, kTemplates.litlen.data(), kLitLenBits, litlen_);
    build_huffman_table(lengths + kLitLenSymbols, kDistanceSymbols, kTemplates.distance.data(),
                        kDistanceBits, distance_);
    fixed_tables_ = true;
}

bool Inflater::read_dynamic_tables() {
    fixed_tables_ = false;
    const unsigned hlit = take(5) + 257;
    const unsigned hdist = take(5) + 1;
    const unsigned hclen = take(4) + 4;
    if (hlit > 286 || hdist > 30) {
        return false;
    }
    uint8_t cl_lengths[kCodeLengthSymbols] = {};
    for (unsigned i = 0; i < hclen; ++i) {
        cl_lengths[kCodeLengthOrder[i]] = uint8_t(take(3));
    }
    if (truncated()) {
        return false;
    }
    constexpr unsigned kClBits = 7;
    uint32_t cl_table[1u << kClBits];
    if (!build_huffman_table(cl_lengths, kCodeLengthSymbols, kTemplates.code_length.data(), kClBits,
                             cl_table)) {
        return false;
    }

    uint8_t lengths[kLitLenSymbols + kDistanceSymbols] = {};
    const unsigned total = hlit + hdist;
    unsigned n = 0;
    while (n < total) {
        if (bit_count_ < kClBits + 7) {
            refill_slow();
        }
        const uint32_t e = cl_table[bits_ & ((1u << kClBits) - 1)];
        if (e & kInvalid) {
            return false;
        }
        bits_ >>= consumed_bits(e);
        bit_count_ -= consumed_bits(e);
        const unsigned symbol = value(e);
        unsigned repeat = 0;
        uint8_t length = 0;
        if (symbol < 16) {
            lengths[n++] = uint8_t(symbol);
            continue;
        } else if (symbol == 16) {
            if (n == 0) {
                return false;  // nothing to repeat
            }
            length = lengths[n - 1];
            repeat = 3 + take(2);
        } else if (symbol == 17) {
            repeat = 3 + take(3);
        } else {
            repeat = 11 + take(7);
        }
        if (repeat > total - n) {
            return false;
        }
        std::fill(lengths + n, lengths + n + repeat, length);
        n += repeat;
    }
    if (truncated() || lengths[256] == 0) {
        return false;  // a block must be able to end
    }
    // One run of lengths covers both codes; a repeat may cross from the
    // literal/length lengths into the distance lengths (RFC 1951 3.2.7).
    return build_huffman_table(lengths, hlit, kTemplates.litlen.data(), kLitLenBits, litlen_) &&
           build_huffman_table(lengths + hlit, hdist, kTemplates.distance.data(), kDistanceBits,
                               distance_);
}

bool Inflater::read_block_header() {
    final_block_ = take(1) != 0;
    const unsigned type = take(2);
    if (truncated()) {
        return false;
    }
    if (type == 0) {
        take(bit_count_ & 7);  // to the byte boundary
        const uint32_t len = take(16);
        const uint32_t nlen = take(16);
        if (truncated() || (len ^ 0xffff) != nlen) {
            return false;
        }
        stored_left_ = len;
        state_ = State::kStored;
        return true;
    }
    if (type == 1) {
        if (!fixed_tables_) {
            build_fixed_tables();
        }
    } else if (type != 2 || !read_dynamic_tables()) {
        return false;
    }
    state_ = State::kHuffman;
    return true;
}

bool Inflater::copy_stored(uint8_t*& out, uint8_t* limit) {
    // The whole bytes already in the bit buffer come first (the header left
    // it on a byte boundary); the rest straight from the input's pieces.
    while (stored_left_ != 0 && out < limit && bit_count_ >= 8) {
        if (bit_count_ / 8 <= overrun_) {
            return false;  // only the zeros fed past the end are left
        }
        *out++ = uint8_t(bits_);
        bits_ >>= 8;
        bit_count_ -= 8;
        --stored_left_;
    }
    if (bit_count_ == 0) {
        bits_ = 0;  // drop the bytes a word load fetched ahead: they are copied below
    }
    while (stored_left_ != 0 && out < limit && (in_ < in_end_ || next_piece())) {
        const size_t n =
            std::min({size_t{stored_left_}, size_t(limit - out), size_t(in_end_ - in_)});
        std::memcpy(out, in_, n);
        out += n;
        in_ += n;
        stored_left_ -= uint32_t(n);
    }
    if (stored_left_ == 0) {
        state_ = final_block_ ? State::kEnd : State::kBlockHeader;
        return true;
    }
    return out == limit;  // otherwise the input ran out
}

bool Inflater::decode_huffman(uint8_t* buffer, uint8_t*& out, uint8_t* limit) {
    if (match_left_ != 0) {
        const unsigned n = unsigned(std::min<size_t>(match_left_, size_t(limit - out)));
        const uint8_t* src = out - match_distance_;
        for (unsigned i = 0; i < n; ++i) {
            out[i] = src[i];
        }
        out += n;
        match_left_ -= n;
        if (match_left_ != 0) {
            return true;
        }
    }
    const uint32_t* const lit = litlen_;
    const uint32_t* const dist = distance_;

    // The fast loop runs while the current piece of input and the output
    // have room for its unchecked steps; at the end of a piece, near the
    // limit and at the end of the data, the careful step below takes one
    // symbol at a time, every step checked, and hands back to the fast loop
    // as soon as it has room again.
    for (;;) {
        InflateFastState fast{in_, in_end_, bits_, bit_count_, out, limit, buffer};
        const InflateFastStop stop = inflate_fast(fast, lit, dist);
        in_ = fast.in;
        bits_ = fast.bits;
        bit_count_ = fast.count;
        out = fast.out;
        if (stop == InflateFastStop::kBad) {
            return false;
        }
        if (stop == InflateFastStop::kEndOfBlock) {
            state_ = final_block_ ? State::kEnd : State::kBlockHeader;
            return true;
        }

        if (out >= limit) {
            return true;
        }

        // Careful step.
        if (bit_count_ < 48) {
            refill_slow();
        }
        uint64_t before = bits_;
        uint32_t e = lookup(lit, kLitLenBits, bits_);
        if (e & kInvalid) {
            return false;
        }
        bits_ >>= consumed_bits(e);
        bit_count_ -= consumed_bits(e);
        if (truncated()) {
            return false;
        }
        if (e & kLiteral) {
            *out++ = literal_byte(e);
            continue;
        }
        if (e & kEndOfBlock) {
            state_ = final_block_ ? State::kEnd : State::kBlockHeader;
            return true;
        }
        const unsigned length = length_value(e, before);
        before = bits_;
        e = lookup(dist, kDistanceBits, bits_);
        if (e & kInvalid) {
            return false;
        }
        bits_ >>= consumed_bits(e);
        bit_count_ -= consumed_bits(e);
        const unsigned distance = distance_value(e, before);
        if (truncated() || distance > size_t(out - buffer)) {
            return false;
        }
        const unsigned n = unsigned(std::min<size_t>(length, size_t(limit - out)));
        const uint8_t* src = out - distance;
        for (unsigned i = 0; i < n; ++i) {
            out[i] = src[i];
        }
        out += n;
        if (n < length) {
            match_left_ = length - n;
            match_distance_ = distance;
        }
    }
}

InflateStatus Inflater::inflate(uint8_t* buffer, size_t& pos, size_t limit) {
    uint8_t* out = buffer + pos;
    uint8_t* const end = buffer + limit;
    bool ok = true;
    for (;;) {
        switch (state_) {
            case State::kZlibHeader:
                ok = read_zlib_header();
                state_ = State::kBlockHeader;
                break;
            case State::kBlockHeader:
                ok = read_block_header();
                break;
            case State::kStored:
                ok = copy_stored(out, end);
                if (ok && state_ == State::kStored) {
                    pos = size_t(out - buffer);
                    return InflateStatus::kLimit;
                }
                break;
            case State::kHuffman:
                ok = decode_huffman(buffer, out, end);
                if (ok && state_ == State::kHuffman) {
                    pos = size_t(out - buffer);
                    return InflateStatus::kLimit;
                }
                break;
            case State::kEnd:
                pos = size_t(out - buffer);
                return InflateStatus::kEnd;
            case State::kError:
                // What was decoded before the error stays.
                pos = size_t(out - buffer);
                return InflateStatus::kError;
        }
        if (!ok) {
            state_ = State::kError;
        }
    }
}

bool inflate_zlib(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t max_size) {
    Inflater inflater(data, size);
    out.resize(max_size + Inflater::kOutputSlack);
    size_t pos = 0;
    const InflateStatus status = inflater.inflate(out.data(), pos, max_size);
    out.resize(pos);
    return status != InflateStatus::kError;
}

}  // namespace tess::png
