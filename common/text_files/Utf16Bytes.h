// UTF-16 code units as the little-endian bytes that files hold.
#pragma once

#include <string>
#include <string_view>

namespace tess {

std::string utf16le_bytes(std::u16string_view text);
// Pairs of bytes to code units; a last odd byte is dropped.
std::u16string utf16le_text(std::string_view bytes);

}  // namespace tess
