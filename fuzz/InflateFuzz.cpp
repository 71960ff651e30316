// Fuzzes the inflater four ways: it never leaves its buffers; inflating in
// small pieces through a sliding window, from input cut into pieces that
// each live in their own allocation (so a read past a piece's end is
// caught), gives what one call gives; every processor level the machine
// runs gives the same; and whatever zlib (the control) accepts, it accepts
// with the same output.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/png/Inflater.h"
#include "cpu/CpuDispatch.h"
#include "fuzz/GuardedInput.h"

namespace {
using tess::png::Inflater;
using tess::png::InflateStatus;

constexpr size_t kMaxOutput = size_t{64} << 10;

std::vector<uint8_t> inflate_in_pieces(const uint8_t* data, size_t size, size_t piece,
                                       size_t input_piece) {
    std::vector<std::vector<uint8_t>> copies;
    for (size_t at = 0; at < size; at += input_piece) {
        copies.emplace_back(data + at, data + std::min(size, at + input_piece));
    }
    std::vector<tess::png::InflateInput> inputs;
    for (const auto& c : copies) {
        inputs.push_back({c.data(), c.size()});
    }
    Inflater inflater(inputs.data(), inputs.size());
    std::vector<uint8_t> buffer(Inflater::kWindowSize + 4 * piece + Inflater::kOutputSlack);
    const size_t capacity = buffer.size() - Inflater::kOutputSlack;
    std::vector<uint8_t> out;
    size_t pos = 0;
    while (out.size() < kMaxOutput) {
        if (pos + piece > capacity) {
            std::memmove(buffer.data(), buffer.data() + pos - Inflater::kWindowSize,
                         Inflater::kWindowSize);
            pos = Inflater::kWindowSize;
        }
        const size_t before = pos;
        const size_t limit = pos + std::min(piece, kMaxOutput - out.size());
        const InflateStatus status = inflater.inflate(buffer.data(), pos, limit);
        out.insert(out.end(), buffer.begin() + ptrdiff_t(before), buffer.begin() + ptrdiff_t(pos));
        if (status != InflateStatus::kLimit) {
            break;
        }
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const size_t piece = size_t{4} << (data[0] % 12);
    // 1 to 64 bytes, or all of it in one piece.
    const size_t input_piece = data[0] / 12 < 20 ? size_t{1} << (data[0] / 12 % 7) : size;
    const tess::fuzz::GuardedInput input(data + 1, size - 1);

    std::vector<uint8_t> whole;
    const bool ok = tess::png::inflate_zlib(input.data(), input.size(), whole, kMaxOutput);
    if (inflate_in_pieces(input.data(), input.size(), piece, std::max<size_t>(input_piece, 1)) !=
        whole) {
        std::abort();
    }
    tess::cpu::CpuLevel levels[3];
    const int level_count = tess::cpu::supported_cpu_levels(levels);
    for (int l = 0; l < level_count; ++l) {
        const tess::cpu::CpuLevelCap cap(levels[l]);
        std::vector<uint8_t> at_level;
        if (tess::png::inflate_zlib(input.data(), input.size(), at_level, kMaxOutput) != ok ||
            at_level != whole) {
            std::abort();
        }
    }

    std::vector<uint8_t> control(kMaxOutput);
    uLongf control_size = uLongf(control.size());
    if (uncompress(control.data(), &control_size, input.data(), uLong(input.size())) == Z_OK) {
        control.resize(control_size);
        if (!ok || control != whole) {
            std::abort();
        }
    }
    return 0;
}
