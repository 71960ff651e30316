// The ANSI code page of the device: Windows-1252, one byte to one UTF-16
// code unit. Files without the UTF-16 mark and narrow text written to a
// TextStream are decoded with it.
#pragma once

#include <string>
#include <string_view>

namespace tess {

char16_t decode_windows_1252(unsigned char byte);
std::u16string decode_windows_1252(std::string_view bytes);

}  // namespace tess
