// Where tests find the shared test data and read whole files.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tess::testing {

// The shared folder beside the checkout; the environment variable of the
// same name overrides it (for checkouts kept elsewhere).
inline std::filesystem::path shared_dir() {
    if (const char* env = std::getenv("TESS_SHARED_DIR")) {
        return env;
    }
    return TESS_SHARED_DIR;
}

inline std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tess::testing
