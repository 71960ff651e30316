// The reading side of a file, as the loaders see it.
#pragma once

#include <cstdint>

namespace tess {

class ByteInput {
  public:
    virtual ~ByteInput() = default;
    // Bytes read into buffer; 0 when count is 0, not open, or on failure.
    virtual uint32_t read(void* buffer, uint32_t count) = 0;
    // Moves the position by count; the distance actually moved.
    virtual int32_t skip(int32_t count) = 0;
    virtual bool is_open() const = 0;
    virtual uint32_t size() const = 0;
    virtual bool seek(uint32_t position) = 0;
    virtual uint32_t tell() const = 0;
};

}  // namespace tess
