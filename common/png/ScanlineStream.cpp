// See ScanlineStream.h.
#include "common/png/ScanlineStream.h"

#include <algorithm>
#include <cstring>

namespace tess::png {

namespace {
// Decompressed in one go between slides: large enough that sliding costs
// little, small enough to stay in the second-level cache.
constexpr size_t kChunk = 256 * 1024;
}  // namespace

ScanlineStream::ScanlineStream(const InflateInput* pieces, size_t count, size_t total,
                               size_t max_line)
    : inflater_(pieces, count),
      capacity_(std::min(total, Inflater::kWindowSize + max_line + kChunk)),
      buffer_(new uint8_t[capacity_ + Inflater::kOutputSlack]) {}

void ScanlineStream::slide() {
    const size_t history = pos_ > Inflater::kWindowSize ? pos_ - Inflater::kWindowSize : 0;
    const size_t keep_from = std::min(consumed_, history);
    std::memmove(buffer_.get(), buffer_.get() + keep_from, pos_ - keep_from);
    pos_ -= keep_from;
    consumed_ -= keep_from;
}

const uint8_t* ScanlineStream::next(size_t n) {
    while (pos_ - consumed_ < n) {
        if (ended_) {
            return nullptr;
        }
        if (pos_ == capacity_) {
            slide();
        }
        // After bad data the lines decoded before it are still handed out.
        ended_ = inflater_.inflate(buffer_.get(), pos_, capacity_) != InflateStatus::kLimit;
    }
    const uint8_t* line = buffer_.get() + consumed_;
    consumed_ += n;
    return line;
}

}  // namespace tess::png
