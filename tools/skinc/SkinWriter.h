// Lays a SkinSource out as a binary skin: the header, every name and text in
// a pool right after it (so that 16-bit offsets reach them), the name list,
// then balanced trees of forms, controls and kinds with sorted tables.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/skinc/SkinSource.h"

namespace tess::skinc {

struct WriteResult {
    std::vector<uint8_t> blob;
    std::optional<SkinError> error;
};

WriteResult write_skin(const SkinSource& skin);

}  // namespace tess::skinc
