// Fixtures for the image tests: small pictures as 24-bit BMP bytes or PNG
// files, and stored ZIP archives, written into the test device by the
// system's own paths.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Screen.h"
#include "common/tests/TestFiles.h"

namespace tess::test {

// Rows top to bottom, 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> values;

    static Pixels solid(int width, int height, uint32_t value) {
        return {width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), value)};
    }
    uint32_t& at(int x, int y) { return values[static_cast<size_t>(y * width + x)]; }
};

// A picture whose every pixel names its own place: red 0x40, green x, blue y.
inline Pixels coordinates(int width, int height) {
    Pixels p = Pixels::solid(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p.at(x, y) = 0x400000 | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
        }
    }
    return p;
}

inline void put_le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A bottom-up 24-bit BMP file.
inline std::string bmp24(const Pixels& p) {
    int stride = (p.width * 3 + 3) / 4 * 4;
    std::string out = "BM";
    put_le(out, static_cast<uint32_t>(54 + stride * p.height), 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    for (uint32_t v : {40u, static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height)}) {
        put_le(out, v, 4);
    }
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    for (int i = 0; i < 6; ++i) {
        put_le(out, 0, 4);
    }
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) {
            put_le(row, p.values[static_cast<size_t>(y * p.width + x)], 3);
        }
        row.resize(static_cast<size_t>(stride), '\0');
        out += row;
    }
    return out;
}

inline void put_png(const std::u16string& path, const Pixels& p) {
    std::filesystem::path host = host_of(path);
    std::filesystem::create_directories(host.parent_path());
    device::Screen::write_png(host, p.values.data(), p.width, p.height, p.width * 4);
}

// A ZIP archive of stored entries: local headers only, as the archive
// reader walks them.
inline std::string zip_stored(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out;
    for (const auto& [name, data] : entries) {
        put_le(out, 0x04034B50, 4);
        put_le(out, 10, 2);  // version needed
        put_le(out, 0, 2);   // flags
        put_le(out, 0, 2);   // stored
        put_le(out, 0, 4);   // time, date
        put_le(out, 0, 4);   // CRC, not checked
        put_le(out, static_cast<uint32_t>(data.size()), 4);
        put_le(out, static_cast<uint32_t>(data.size()), 4);
        put_le(out, static_cast<uint32_t>(name.size()), 2);
        put_le(out, 0, 2);
        out += name;
        out += data;
    }
    return out;
}

}  // namespace tess::test
