// Pulls a whole source through the caller's read callback, using the
// caller's buffer the way the platform does: bytes already in it first
// (dwBufferCurrent), then one callback per refill until it returns 0.
#pragma once

#include <cstdint>
#include <vector>

#include "win/imaging.h"

namespace tess::platform {

// A source larger than this is refused rather than held in memory.
constexpr size_t kMaxSourceBytes = size_t{64} << 20;

// False when the record's buffer is inconsistent, the callback claims more
// than it was asked for, or the source exceeds kMaxSourceBytes.
bool read_source(const DECOMPRESSIMAGEINFO& info, std::vector<uint8_t>& out);

}  // namespace tess::platform
