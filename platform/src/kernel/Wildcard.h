// File-name patterns of the folder search: "*" matches any run of
// characters, "?" exactly one, letters match whatever their case; "*.*"
// matches every name, dotted or not, as on the device.
#pragma once

#include <string_view>

namespace tess::platform {

bool wildcard_match(std::u16string_view pattern, std::u16string_view name);

}  // namespace tess::platform
