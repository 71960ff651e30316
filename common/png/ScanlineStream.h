// The decompressed image data of a PNG, handed out a scanline at a time.
//
// Only a window of the data is held: the inflater writes into a buffer of a
// few hundred kilobytes that slides forward, keeping the 32 KiB that back
// references may reach, so memory stays small whatever the image size and a
// scanline is still in cache when it is unfiltered.
#pragma once

#include "common/png/Inflater.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tess::png {

class ScanlineStream {
  public:
    // `total` is the size that all scanlines need together and `max_line`
    // the longest one, filter byte included. The zlib stream is the pieces
    // one after the other; they and their bytes must outlive the stream.
    ScanlineStream(const InflateInput* pieces, size_t count, size_t total, size_t max_line);

    // The next `n` (at most max_line) bytes, valid until the next call; null
    // when the data are bad or end before them.
    const uint8_t* next(size_t n);

  private:
    void slide();

    Inflater inflater_;
    size_t capacity_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t pos_ = 0;       // end of the data decompressed so far
    size_t consumed_ = 0;  // start of the data not yet handed out
    bool ended_ = false;
};

}  // namespace tess::png
