// The key of a cached image: where it is looked for (a skin file, possibly a
// ZIP archive, or a folder ending in a separator), its name without
// extension, and the scale it is wanted at.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

namespace tess {

struct ImageKey {
    std::u16string path;
    std::u16string name;
    int32_t scale = 1;

    // By scale, then path, then name.
    friend bool operator<(const ImageKey& a, const ImageKey& b) {
        return std::tie(a.scale, a.path, a.name) < std::tie(b.scale, b.path, b.name);
    }
    friend bool operator==(const ImageKey&, const ImageKey&) = default;
};

}  // namespace tess
