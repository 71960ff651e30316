// Undoing the five PNG scanline filters (ISO/IEC 15948, 9.2).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tess::png {

// Reconstructs one scanline of `size` bytes from its filtered bytes `src`
// and the reconstructed previous line `prev` (zeros for a pass's first
// line) into `dst`; `pixel_bytes` is the filter unit (1 below 8 bits per
// pixel). `dst` may be neither `src` nor `prev`. False for an unknown filter.
bool unfilter_row(unsigned filter, const uint8_t* src, const uint8_t* prev, uint8_t* dst,
                  size_t size, unsigned pixel_bytes);

}  // namespace tess::png
