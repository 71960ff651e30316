// Case mapping as the device does it: the whole Basic Multilingual Plane,
// one UTF-16 unit to one (no expansions), from the C library's Unicode tables
// read once into a table. File names compare through fold_case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tess::platform {

char16_t to_upper(char16_t c);
char16_t to_lower(char16_t c);
bool is_space(char16_t c);
// The character's C1_* classification bits (C1_SPACE exactly when is_space).
uint16_t char_type1(char16_t c);
std::u16string fold_case(std::u16string_view text);

}  // namespace tess::platform
