// Reads the skin compiler's text format into a SkinSource.
#pragma once

#include <optional>
#include <string_view>

#include "tools/skinc/SkinSource.h"

namespace tess::skinc {

struct ParseResult {
    SkinSource skin;
    std::optional<SkinError> error;
};

ParseResult parse_skin_source(std::string_view text);

}  // namespace tess::skinc
