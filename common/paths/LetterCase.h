// Upper and lower case as the platform converts them: the whole Basic
// Multilingual Plane, one code unit to one.
#pragma once

#include <string>
#include <string_view>

namespace tess {

std::u16string upper_case(std::u16string_view text);
std::u16string lower_case(std::u16string_view text);

}  // namespace tess
