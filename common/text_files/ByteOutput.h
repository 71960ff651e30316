// The writing side of a file, as the writers see it.
#pragma once

#include <cstdint>

namespace tess {

class ByteOutput {
  public:
    virtual ~ByteOutput() = default;
    // Bytes written; 0 when count is 0, not open, or on failure.
    virtual uint32_t write(const void* buffer, uint32_t count) = 0;
    virtual bool is_open() const = 0;
    virtual uint32_t size() const = 0;
    virtual bool seek(uint32_t position) = 0;
    virtual uint32_t tell() const = 0;
};

}  // namespace tess
