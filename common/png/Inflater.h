// Decompresses a zlib stream (RFC 1950) of DEFLATE data (RFC 1951), or a
// raw DEFLATE stream without the zlib wrapper.
//
// The input may come in pieces, as a PNG's image data come in IDAT chunks:
// the inflater reads across their boundaries itself, so nobody has to join
// them into one buffer first.
//
// The inflater writes into a buffer that the caller owns and may slide, so a
// decoder can take its output in pieces and keep only the window that back
// references need: `inflate` runs until the output reaches a limit, the
// final block ends or the data is bad, and the next call carries on where
// the last one stopped (also in the middle of a match or a stored block).
//
// Speed comes from table-driven Huffman decoding (HuffmanTable.h) in an
// unchecked loop (InflateFast.h) with a 64-bit bit buffer refilled a word at
// a time and matches copied in words and 16- and 32-byte blocks; for that
// the loop may write up to kOutputSlack bytes past the limit, so the buffer
// must extend that far beyond it. The Adler-32 trailer is not checked.
#pragma once

#include "common/png/HuffmanTable.h"
#include "common/png/InflateFast.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tess::png {

enum class InflateStatus {
    kLimit,  // the output reached the limit; more may follow
    kEnd,    // the final block is complete
    kError,  // bad or truncated data; the stream is dead
};

// One piece of the compressed input.
struct InflateInput {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

enum class DeflateWrapper {
    kZlib,  // a two-byte zlib header first (the Adler-32 trailer is ignored)
    kNone,  // raw DEFLATE blocks
};

class Inflater {
  public:
    // Writable bytes that must follow the limit in the caller's buffer.
    static constexpr size_t kOutputSlack = 16;  // see InflateFast.h
    // Distance that a back reference may reach: the history a sliding
    // caller must keep before the write position.
    static constexpr size_t kWindowSize = 32768;

    // Keeps a view of the stream; the bytes must outlive the inflater.
    Inflater(const uint8_t* data, size_t size, DeflateWrapper wrapper = DeflateWrapper::kZlib);
    // The stream is the pieces one after the other; the array and the bytes
    // must outlive the inflater.
    Inflater(const InflateInput* pieces, size_t count,
             DeflateWrapper wrapper = DeflateWrapper::kZlib);
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Decompresses into buffer[pos, limit) and advances pos, also past the
    // bytes decoded before an error is found. Bytes before
    // pos are the history that back references may reach (at most
    // kWindowSize of them are needed).
    InflateStatus inflate(uint8_t* buffer, size_t& pos, size_t limit);

  private:
    enum class State { kZlibHeader, kBlockHeader, kStored, kHuffman, kEnd, kError };

    bool read_zlib_header();
    bool read_block_header();
    bool read_dynamic_tables();
    void build_fixed_tables();
    bool decode_huffman(uint8_t* buffer, uint8_t*& out, uint8_t* limit);
    bool copy_stored(uint8_t*& out, uint8_t* limit);

    void refill_slow();
    bool next_piece();
    bool truncated() const { return bit_count_ < 8 * overrun_; }
    uint32_t take(unsigned n);

    InflateInput single_;  // the one piece of the first constructor
    const InflateInput* pieces_;
    size_t piece_count_;
    size_t next_piece_ = 0;
    const uint8_t* in_ = nullptr;  // the unread bytes of the current piece
    const uint8_t* in_end_ = nullptr;
    uint64_t bits_ = 0;
    unsigned bit_count_ = 0;
    size_t overrun_ = 0;  // zero bytes fed past the end of the data

    State state_ = State::kZlibHeader;
    bool final_block_ = false;
    bool fixed_tables_ = false;
    uint32_t stored_left_ = 0;
    unsigned match_left_ = 0;
    unsigned match_distance_ = 0;

    static constexpr unsigned kLitLenBits = kLitLenTableBits;
    static constexpr unsigned kDistanceBits = kDistanceTableBits;
    // Left uninitialised: each block's tables are built before use.
    uint32_t litlen_[huffman_table_size(kLitLenBits, 288)];
    uint32_t distance_[huffman_table_size(kDistanceBits, 32)];
};

// Inflates a whole zlib stream into `out`, stopping after at most
// `max_size` bytes; false on bad or truncated data.
bool inflate_zlib(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t max_size);

}  // namespace tess::png
