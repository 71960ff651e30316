// The inflater against zlib as the control, and against hand-built streams
// for the failures that zlib would never produce; each at every processor
// level the machine runs, as the hot loop has a variant per level.
#include "common/png/Inflater.h"
#include "common/tests/support/PngBuilder.h"
#include "cpu/CpuDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
using tess::png::inflate_zlib;
using tess::png::Inflater;
using tess::png::InflateStatus;

// Writes a DEFLATE bit stream: fields LSB first, Huffman codes MSB first
// (RFC 1951 3.1.1), after the zlib header 78 01 (32 KiB window, no
// dictionary, check bits right).
class BitWriter {
  public:
    BitWriter() : bytes_("\x78\x01", 2) {}
    // Writes the low count bits of value, lowest first: bits(2, 2) puts 0, then 1. With a count of
    // 0 nothing is written, which fixed_match relies on for symbols without extra bits.
    BitWriter& bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            put((value >> i) & 1);
        }
        return *this;
    }
    // The reverse order of bits: code(0xc6, 8) puts 1, 1, 0, 0, 0, 1, 1, 0.
    BitWriter& code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            put((code >> i) & 1);
        }
        return *this;
    }
    // Only forgets the free bits of the last byte, which stay zero. The next put then begins a new
    // byte, and on a byte boundary nothing changes.
    BitWriter& align() {
        used_ = 0;
        return *this;
    }
    BitWriter& byte(char c) {
        align();
        bytes_ += c;
        return *this;
    }
    std::string done() const { return bytes_; }

  private:
    // Bits fill a byte from its lowest place upwards. used_ is 0 both at the start and after a
    // full byte, and in both cases the next bit needs a new zero byte to be set in.
    void put(uint32_t bit) {
        if (used_ == 0) {
            bytes_ += '\0';
        }
        bytes_.back() = char(bytes_.back() | (bit << used_));
        used_ = (used_ + 1) % 8;
    }
    std::string bytes_;
    int used_ = 0;
};

// Fixed Huffman codes (RFC 1951 3.2.6).
BitWriter& fixed_literal(BitWriter& w, unsigned c) {
    // The letter 'a' is 97, so its code is 0x30 + 0x61 = 0x91 in eight bits; from 144 on the codes
    // have nine bits.
    return c < 144 ? w.code(0x30 + c, 8) : w.code(0x190 + c - 144, 9);
}
// Holds for symbols 256 to 279 only. The end of block, 256, becomes seven zero bits; the symbols
// from 280 on have eight-bit codes and are written by fixed_match itself.
BitWriter& fixed_symbol_7(BitWriter& w, unsigned s) {
    return w.code(s - 256, 7);
}

// A match in fixed Huffman codes (RFC 1951 3.2.5 and 3.2.6).
BitWriter& fixed_match(BitWriter& w, unsigned length, unsigned distance) {
    // The base tables give the smallest length or distance of each symbol. Length must be 3 to 258
    // and distance at least 1, because the searches below stop only at a base that is not above
    // the value.
    static constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint16_t kDistanceBase[30] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    unsigned i = 28;
    // Searching from the top gives length 258 its own last entry, symbol 285 without extra bits.
    // Length 257 falls to base 227, symbol 284, with 30 as its extra value.
    while (kLengthBase[i] > length) {
        --i;
    }
    const unsigned symbol = 257 + i;
    if (symbol < 280) {
        fixed_symbol_7(w, symbol);
    } else {
        w.code(0xc0 + symbol - 280, 8);
    }
    // Length 20 has base 19 at index 12, so the symbol is 269 and (12 - 4) / 4 = 2 extra bits hold
    // the 1 that is left.
    const int length_extra = i < 8 || i == 28 ? 0 : int(i - 4) / 4;
    w.bits(length - kLengthBase[i], length_extra);
    unsigned j = 29;
    while (kDistanceBase[j] > distance) {
        --j;
    }
    // Distance 40 has base 33 at index 10, so (10 - 2) / 2 = 4 extra bits hold the 7 that is left.
    const int distance_extra = j < 4 ? 0 : int(j - 2) / 2;
    return w.code(j, 5).bits(distance - kDistanceBase[j], distance_extra);
}

// A fixed Huffman block of literals and matches, with the bytes it stands
// for, built by copying one byte at a time.
struct MatchStream {
    BitWriter w;
    std::string bytes;

    // Opens the block: one bit marks it as the final one, two bits give type 1, fixed Huffman.
    MatchStream() { w.bits(1, 1).bits(1, 2); }
    void literal(char c) {
        fixed_literal(w, uint8_t(c));
        bytes += c;
    }
    // The distance may not exceed the bytes built so far. Where it is shorter than the length, the
    // copy reads bytes it has just added: after "a", match(3, 1) gives "aaaa".
    void match(unsigned length, unsigned distance) {
        fixed_match(w, length, distance);
        for (unsigned i = 0; i < length; ++i) {
            bytes += bytes[bytes.size() - distance];
        }
    }
    // Writes the end-of-block code into the stream, so it is called once, after the last literal
    // or match. No checksum follows the block.
    std::string done() {
        fixed_symbol_7(w, 256);
        return w.done();
    }
};

// Replaces out with whatever was produced, also on failure, so that the tests can check the bytes
// written before an error. The default limit is 1 MiB; larger data needs its own.
bool inflate(const std::string& z, std::string& out, size_t max = 1 << 20) {
    std::vector<uint8_t> bytes;
    const bool ok = inflate_zlib(reinterpret_cast<const uint8_t*>(z.data()), z.size(), bytes, max);
    out.assign(bytes.begin(), bytes.end());
    return ok;
}

std::string sample_data(int kind, size_t size) {
    // The seed depends on the kind alone, so each run of the tests sees the same data.
    std::mt19937 rng(1234 + kind);
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        switch (kind) {
            case 0:  // text-like
                // The text has 44 characters with its last space, so the index never picks the
                // terminating zero.
                s[i] = "the quick brown fox jumps over the lazy dog "[rng() % 44];
                break;
            case 1:  // incompressible: stored blocks
                s[i] = char(rng());
                break;
            case 2:  // runs: short and overlapping matches
                // Half of each 5000 bytes is one long run of 'a'; in the other half each of three
                // letters comes three times in a row, a pattern with period 9.
                s[i] = i % 5000 < 2500 ? 'a' : char('a' + (i / 3) % 3);
                break;
            case 4: {  // every period below 16 repeated for 3 to 300 bytes
                const size_t period = 1 + rng() % 15;
                const size_t run = std::min<size_t>(size - i, 3 + rng() % 298);
                for (size_t j = 0; j < run; ++j) {
                    // The first period bytes are random and the later ones repeat them. A run
                    // shorter than its period is random throughout.
                    s[i + j] = j < period ? char(rng()) : s[i + j - period];
                }
                // The outer loop adds one more, so the next run starts right behind this one.
                i += run - 1;
                break;
            }
            default: {  // skewed: long Huffman codes, subtables
                unsigned r = rng();
                int c = 0;
                // Counts the ones at the low end of a random number, so each value is about half
                // as frequent as the one before: 0 in half the cases, 1 in a quarter, up to 30.
                while ((r & 1) && c < 30) {
                    r >>= 1;
                    ++c;
                }
                s[i] = char(c);
                break;
            }
        }
    }
    return s;
}

std::vector<tess::cpu::CpuLevel> machine_levels() {
    tess::cpu::CpuLevel levels[3];
    const int count = tess::cpu::supported_cpu_levels(levels);
    return {levels, levels + count};
}

// Each test runs once per level, with the level capped for its run.
class Inflate : public ::testing::TestWithParam<tess::cpu::CpuLevel> {
  protected:
    tess::cpu::CpuLevelCap cap_{GetParam()};
};

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores and wants each suffix once.
std::string level_name(const ::testing::TestParamInfo<tess::cpu::CpuLevel>& level) {
    return "Level" + std::to_string(int(level.param));
}

INSTANTIATE_TEST_SUITE_P(EveryCpuLevel, Inflate, ::testing::ValuesIn(machine_levels()), level_name);

TEST_P(Inflate, RoundTripsWhatZlibCompresses) {
    for (int kind = 0; kind < 5; ++kind) {
        for (size_t size : {size_t{0}, size_t{1}, size_t{300}, size_t{200000}}) {
            const std::string data = sample_data(kind, size);
            for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
                for (int level : {0, 1, 6, 9}) {
                    z_stream zs{};
                    // Window bits of 15 ask for the full 32 KiB window and a zlib header.
                    deflateInit2(&zs, level, Z_DEFLATED, 15, 9, strategy);
                    // deflateBound gives room for the worst case, so one deflate call with
                    // Z_FINISH can write the whole stream. The string is then cut to total_out.
                    std::string z(deflateBound(&zs, uLong(size)), '\0');
                    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
                    zs.avail_in = uInt(size);
                    zs.next_out = reinterpret_cast<Bytef*>(z.data());
                    zs.avail_out = uInt(z.size());
                    deflate(&zs, Z_FINISH);
                    z.resize(zs.total_out);
                    deflateEnd(&zs);
                    std::string out;
                    // The limit is exactly the data's size, so output that fills it to the last
                    // byte, or an empty stream with a limit of 0, must still succeed.
                    EXPECT_TRUE(inflate(z, out, size)) << kind << " " << size << " " << level;
                    EXPECT_TRUE(out == data)
                        << kind << " " << size << " " << level << " " << strategy;
                }
            }
        }
    }
}

TEST_P(Inflate, PiecewiseOutputWithASlidingWindowEqualsTheWhole) {
    const std::string data = sample_data(0, 100000) + sample_data(2, 50000) + sample_data(1, 9000);
    const std::string z = tess::testing::zlib_compress(data);
    std::mt19937 rng(7);
    for (size_t piece : {size_t{1}, size_t{3}, size_t{257}, size_t{4096}}) {
        Inflater inflater(reinterpret_cast<const uint8_t*>(z.data()), z.size());
        // Holds the window that matches may reach back into, 8192 bytes for new output, and the
        // slack that the inflater may write beyond its limit.
        std::vector<uint8_t> buffer(Inflater::kWindowSize + 8192 + Inflater::kOutputSlack);
        std::string out;
        size_t pos = 0;
        InflateStatus status = InflateStatus::kLimit;
        while (status == InflateStatus::kLimit) {
            // Before a piece could run into the slack, the last window of output moves to the
            // front. A piece is at most 4096 bytes, so pos is beyond the window size here and pos
            // - keep cannot go below zero.
            if (pos + piece > buffer.size() - Inflater::kOutputSlack) {
                const size_t keep = Inflater::kWindowSize;
                std::copy(buffer.begin() + ptrdiff_t(pos - keep), buffer.begin() + ptrdiff_t(pos),
                          buffer.begin());
                pos = keep;
            }
            const size_t before = pos;
            // Each call gets room for 1 to piece further bytes and advances pos. The same inflater
            // goes on where it stopped, in the middle of a match if need be.
            status = inflater.inflate(buffer.data(), pos, pos + 1 + rng() % piece);
            out.append(buffer.begin() + ptrdiff_t(before), buffer.begin() + ptrdiff_t(pos));
        }
        EXPECT_EQ(status, InflateStatus::kEnd) << piece;
        EXPECT_TRUE(out == data) << piece;
    }
}

// The stream cut into pieces at every kind of place: inside the header,
// inside a stored block's length, a stored block's data and a Huffman
// code, and between pieces shorter than a bit-buffer word.
TEST_P(Inflate, InputInPiecesInflatesAsTheWhole) {
    const std::string data = sample_data(0, 60000) + sample_data(1, 70000) + sample_data(2, 30000) +
                             sample_data(3, 20000);
    // Level 0 makes stored blocks and level 6 compressed ones, so that the cuts fall into both
    // kinds.
    for (int level : {0, 6}) {
        const std::string z = tess::testing::zlib_compress(data, level);
        const auto* bytes = reinterpret_cast<const uint8_t*>(z.data());
        std::mt19937 rng(11);
        for (size_t longest : {size_t{1}, size_t{2}, size_t{9}, size_t{17}, size_t{8192}}) {
            std::vector<tess::png::InflateInput> pieces;
            for (size_t at = 0; at < z.size();) {
                // Empty pieces too: an IDAT may have no data.
                const size_t n = std::min(z.size() - at, size_t(rng() % (longest + 1)));
                pieces.push_back({bytes + at, n});
                at += n;
            }
            Inflater inflater(pieces.data(), pieces.size());
            std::vector<uint8_t> out(data.size() + Inflater::kOutputSlack);
            size_t pos = 0;
            // The limit is one more than the data. With exactly the data's size the inflater could
            // stop with kLimit before it has read the end code.
            EXPECT_EQ(inflater.inflate(out.data(), pos, data.size() + 1), InflateStatus::kEnd)
                << level << " " << longest;
            EXPECT_TRUE(std::string(out.begin(), out.begin() + ptrdiff_t(pos)) == data)
                << level << " " << longest;
        }
    }
}

TEST_P(Inflate, RawDeflateWithoutTheZlibWrapper) {
    const std::string data = sample_data(0, 5000) + sample_data(1, 3000);
    const std::string z = tess::testing::zlib_compress(data);
    // The zlib header is two bytes; the Adler-32 trailer is never read.
    const std::string raw = z.substr(2);
    std::vector<uint8_t> out(data.size() + Inflater::kOutputSlack);
    size_t pos = 0;
    // With kNone the inflater begins at the first block, without looking for a header.
    Inflater inflater(reinterpret_cast<const uint8_t*>(raw.data()), raw.size(),
                      tess::png::DeflateWrapper::kNone);
    EXPECT_EQ(inflater.inflate(out.data(), pos, data.size() + 1), InflateStatus::kEnd);
    EXPECT_TRUE(std::string(out.begin(), out.begin() + ptrdiff_t(pos)) == data);
    // The same bytes read as a zlib stream have a wrong header.
    Inflater wrapped(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
    pos = 0;
    EXPECT_EQ(wrapped.inflate(out.data(), pos, data.size()), InflateStatus::kError);
}

TEST_P(Inflate, HandBuiltStreams) {
    struct Case {
        const char* what;
        std::string stream;
        bool ok;
        std::string out;
    };
    BitWriter fixed;
    fixed.bits(1, 1).bits(1, 2);  // final, fixed Huffman
    fixed_literal(fixed, 'a');
    fixed_symbol_7(fixed, 257).code(0, 5);  // length 3, distance code 0: distance 1
    fixed_symbol_7(fixed, 256);             // end of block

    BitWriter too_far;
    too_far.bits(1, 1).bits(1, 2);
    fixed_literal(too_far, 'a');
    fixed_symbol_7(too_far, 257).code(1, 5);  // distance 2, one byte written

    BitWriter bad_length;
    // The eight-bit code of symbol 286 is 0xc0 + 286 - 280 = 0xc6, which neither fixed_symbol_7
    // nor fixed_match can produce.
    bad_length.bits(1, 1).bits(1, 2).code(0xc6, 8);  // litlen 286: in the code, never valid
    BitWriter bad_distance;
    bad_distance.bits(1, 1).bits(1, 2);
    fixed_literal(bad_distance, 'a');
    fixed_symbol_7(bad_distance, 257).code(30, 5);  // distance code 30

    // Writes a final block of type 2 with the smallest counts, 257 literal/length codes and one
    // distance code, then the code-length lengths in three bits each. The list needs at least four
    // entries, as its size is stored less 4. Four codes of length 1 are too many, since two fill
    // the code; two of length 2 fill only half of it.
    auto dynamic_header = [](std::vector<int> cl_lengths) {
        BitWriter w;
        w.bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(uint32_t(cl_lengths.size() - 4), 4);
        for (int l : cl_lengths) {
            w.bits(uint32_t(l), 3);
        }
        return w;
    };

    // The last column is the output expected even on failure, such as the "hi" of a stored block
    // that claims nine bytes. Header bytes must form a multiple of 31: 0x7801 is 991 times 31 and
    // 0x7802 leaves 1. 0x7820 is 992 times 31, so that header can fail only for its dictionary
    // bit.
    const Case cases[] = {
        {"stored block",
         BitWriter().bits(1, 1).bits(0, 2).byte(2).byte(0).byte('\xfd').byte('\xff').done() + "hi",
         true, "hi"},
        {"fixed block with an overlapping match", fixed.done(), true, "aaaa"},
        {"two blocks, the first not final",
         BitWriter()
             .bits(0, 1)
             .bits(0, 2)
             .byte(1)
             .byte(0)
             .byte('\xfe')
             .byte('\xff')
             .byte('x')
             .bits(1, 1)
             .bits(0, 2)
             .byte(0)
             .byte(0)
             .byte('\xff')
             .byte('\xff')
             .done(),
         true, "x"},
        {"stored length and its complement disagree",
         BitWriter().bits(1, 1).bits(0, 2).byte(2).byte(0).byte(0).byte(0).done() + "hi", false,
         ""},
        {"stored block longer than the data",
         BitWriter().bits(1, 1).bits(0, 2).byte(9).byte(0).byte('\xf6').byte('\xff').done() + "hi",
         false, "hi"},
        {"block type 3", BitWriter().bits(1, 1).bits(3, 2).done(), false, ""},
        {"distance beyond the data", too_far.done(), false, "a"},
        {"length symbol 286", bad_length.done(), false, ""},
        {"distance symbol 30", bad_distance.done(), false, "a"},
        {"oversubscribed code-length code", dynamic_header({1, 1, 1, 1}).done(), false, ""},
        {"incomplete code-length code", dynamic_header({2, 2, 0, 0}).done(), false, ""},
        {"ends before the final block", BitWriter().bits(0, 1).bits(1, 2).done(), false, ""},
        {"preset dictionary", std::string("\x78\x20", 2) + fixed.done().substr(2), false, ""},
        {"method other than deflate", std::string("\x77\x01", 2) + fixed.done().substr(2), false,
         ""},
        {"header check bits wrong", std::string("\x78\x02", 2) + fixed.done().substr(2), false, ""},
        {"empty input", "", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(inflate(c.stream, out), c.ok) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
    }
}

TEST_P(Inflate, MatchesOfEveryShortDistanceAndLengthCopyLikeOneByteAtATime) {
    std::mt19937 rng(5);
    MatchStream all;
    // Forty literals first, so that the largest distance, 40, has bytes to reach back to from the
    // first match on.
    for (int i = 0; i < 40; ++i) {
        all.literal(char(rng()));
    }
    for (unsigned distance = 1; distance <= 40; ++distance) {
        for (unsigned length = 3; length <= 258; ++length) {
            all.match(length, distance);
            all.literal(char(rng()));  // moves the next match's phase
        }
    }
    std::string out;
    // The data has 40 + 40 * (33408 + 256) = 1346600 bytes, more than the helper's default limit
    // of 1048576, so its own size is passed.
    ASSERT_TRUE(inflate(all.done(), out, all.bytes.size()));
    EXPECT_TRUE(out == all.bytes);
}

TEST_P(Inflate, AMatchEndingNearTheLimitWritesNoFurtherThanTheSlack) {
    // The unchecked loop copies in blocks that may pass the match's end;
    // the last match it takes ends a little before the limit, so its
    // blocks reach into the slack but no further.
    constexpr uint8_t kGuard = 0xa5;
    std::mt19937 rng(6);
    for (unsigned distance = 1; distance <= 40; ++distance) {
        for (unsigned length : {3u, 16u, 17u, 31u, 32u, 33u, 64u, 65u, 257u, 258u}) {
            // Room is the distance from the start of the last match to the limit. A match of 258
            // therefore ends between 10 and 34 bytes before the limit, and shorter ones end
            // earlier, with literals up to the limit.
            for (unsigned room = 268; room <= 292; ++room) {
                MatchStream m;
                for (int i = 0; i < 40; ++i) {
                    m.literal(char(rng()));
                }
                m.match(258, distance);
                m.match(258, distance);
                m.match(length, distance);
                while (m.bytes.size() < 40 + 2 * 258 + room) {
                    m.literal(char(rng()));
                }
                const size_t size = m.bytes.size();
                // Input beyond the limit, so that the input's end does not
                // stop the unchecked loop first.
                for (int i = 0; i < 32; ++i) {
                    m.literal(char(rng()));
                }
                const std::string z = m.done();
                // Behind the slack come 32 more guard bytes. The slack may be overwritten, but a
                // changed byte after it means that a block copy went too far.
                std::vector<uint8_t> buffer(size + Inflater::kOutputSlack + 32, kGuard);
                Inflater inflater(reinterpret_cast<const uint8_t*>(z.data()), z.size());
                size_t pos = 0;
                // The limit is reached before the end code is read.
                ASSERT_EQ(inflater.inflate(buffer.data(), pos, size), InflateStatus::kLimit);
                ASSERT_EQ(pos, size);
                EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + ptrdiff_t(size)),
                          m.bytes.substr(0, size))
                    << distance << " " << length << " " << room;
                EXPECT_TRUE(std::all_of(buffer.begin() + ptrdiff_t(size + Inflater::kOutputSlack),
                                        buffer.end(), [](uint8_t b) { return b == kGuard; }))
                    << distance << " " << length << " " << room;
            }
        }
    }
}

TEST_P(Inflate, EveryTruncationFailsWithAPrefixOfTheData) {
    const std::string data = sample_data(0, 3000) + sample_data(1, 200) + sample_data(3, 3000);
    const std::string z = tess::testing::zlib_compress(data);
    // The last 4 bytes are the Adler-32, which is not read.
    for (size_t cut = 0; cut + 4 < z.size(); ++cut) {
        std::string out;
        EXPECT_FALSE(inflate(z.substr(0, cut), out)) << cut;
        EXPECT_EQ(out, data.substr(0, out.size())) << cut;
    }
}

TEST_P(Inflate, OutputStopsAtTheLimit) {
    // 16 MiB of zeros compress to about 16 KiB: a bomb for a small image.
    const std::string z = tess::testing::zlib_compress(std::string(16 << 20, '\0'));
    for (size_t limit : {size_t{0}, size_t{1}, size_t{1000000}}) {
        std::string out;
        // Reaching the limit counts as success, even at 0: the output is cut there, and the caller
        // sees no error.
        EXPECT_TRUE(inflate(z, out, limit));
        EXPECT_EQ(out.size(), limit);
    }
}
}  // namespace
