// Text from the Linux side (scripts, the host keyboard) is UTF-8; the
// device speaks UTF-16. A malformed byte becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace tess::emulator {

std::u16string from_utf8(std::string_view text);

}  // namespace tess::emulator
