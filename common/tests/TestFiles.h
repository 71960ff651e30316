// Test helpers: raw bytes in and out of the test device's file system,
// addressed by the system's own paths (macros and forward slashes allowed).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Device.h"
#include "common/paths/ExpandPath.h"

namespace tess::test {

inline std::filesystem::path host_of(const std::u16string& path) {
    return device::Device::host_path(expand_path(path)).value();
}

inline void make_folder(const std::u16string& path) {
    std::filesystem::create_directories(host_of(path));
}

inline void put_bytes(const std::u16string& path, const std::string& bytes) {
    std::filesystem::path host = host_of(path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::optional<std::string> get_bytes(const std::u16string& path) {
    std::ifstream in(host_of(path), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes TextFileWriter and the rewrite produce for text.
inline std::string utf16_file(std::u16string_view text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

}  // namespace tess::test
