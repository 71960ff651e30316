// Bounds-checked little-endian reading over a byte span. Every read goes
// through `take`, the one place that checks what is left; a read past the
// end fails and leaves the reader failed, so a parser can read a whole
// header and check once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tess::platform {

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes, size_t offset = 0)
        : bytes_(bytes), offset_(offset), ok_(offset <= bytes.size()) {}

    bool ok() const { return ok_; }
    size_t offset() const { return offset_; }
    size_t remaining() const { return ok_ ? bytes_.size() - offset_ : 0; }

    uint8_t u8() {
        const uint8_t* p = take(1);
        return p ? p[0] : 0;
    }
    uint16_t u16() {
        const uint8_t* p = take(2);
        return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
    }
    uint32_t u32() {
        const uint8_t* p = take(4);
        return p ? static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24)
                 : 0;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    void skip(size_t count) { take(count); }

    // The next `count` bytes, or null (and failed) when fewer are left.
    const uint8_t* take(size_t count) {
        if (!ok_ || count > bytes_.size() - offset_) {
            ok_ = false;
            return nullptr;
        }
        const uint8_t* p = bytes_.data() + offset_;
        offset_ += count;
        return p;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t offset_;
    bool ok_;
};

}  // namespace tess::platform
