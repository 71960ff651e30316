// UTF-16 <-> UTF-8 at the Linux edge. Unpaired surrogates become U+FFFD on the
// way out so a hostile name can never turn into a different host path.
#pragma once

#include <string>
#include <string_view>

namespace tess::platform {

std::string to_utf8(std::u16string_view text);
std::u16string from_utf8(std::string_view text);

}  // namespace tess::platform
