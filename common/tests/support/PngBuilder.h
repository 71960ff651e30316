// Builds small PNG files for tests: chunks with real CRCs, image data
// compressed by zlib (a control, not our code).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tess::testing {

inline std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string zlib_compress(const std::string& raw, int level = 9) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), level);
    out.resize(size);
    return out;
}

class PngBuilder {
  public:
    PngBuilder() : bytes_("\x89PNG\r\n\x1a\n", 8) {}

    PngBuilder& chunk(const std::string& type, const std::string& data) {
        const std::string body = type + data;
        bytes_ += be32(uint32_t(data.size())) + body +
                  be32(uint32_t(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
        return *this;
    }
    PngBuilder& header(uint32_t width, uint32_t height, int depth, int colour_type,
                       int interlace = 0) {
        return chunk("IHDR", be32(width) + be32(height) + char(depth) + char(colour_type) + '\0' +
                                 '\0' + char(interlace));
    }
    // Scanlines (each with its filter byte), compressed into one IDAT.
    PngBuilder& image(const std::string& scanlines) {
        return chunk("IDAT", zlib_compress(scanlines));
    }
    std::string end() { return chunk("IEND", "").bytes_; }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace tess::testing
