// Where tests find the test data kept in the repository, and reading whole
// files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tess::testing {

// The PNG conformance suite, with its licence and read-me beside the files.
inline std::filesystem::path png_suite_dir() {
    return std::filesystem::path(TESS_SOURCE_DIR) / "common" / "tests" / "data" / "pngsuite";
}

inline std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tess::testing
