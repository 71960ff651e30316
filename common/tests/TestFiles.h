// Test helpers: raw bytes in and out of the test device's file system,
// addressed by the system's own paths (macros and forward slashes allowed).
#pragma once

#include <filesystem>
#include <fstream>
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

// The bytes of a file of the machine running the tests (a fixture the
// build wrote); empty when there is none.
inline std::string read_host_bytes(const std::filesystem::path& host) {
    std::error_code ec;
    auto size = std::filesystem::file_size(host, ec);
    std::string bytes(ec ? 0 : size, '\0');
    std::ifstream in(host, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

inline std::optional<std::string> get_bytes(const std::u16string& path) {
    std::error_code ec;
    std::filesystem::path host = host_of(path);
    if (!std::filesystem::is_regular_file(host, ec)) {
        return std::nullopt;
    }
    return read_host_bytes(host);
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
