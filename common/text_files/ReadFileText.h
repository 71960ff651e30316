// Reads the rest of an open file as text. A file of an even size of at
// least two bytes that starts with FF FE is UTF-16LE; anything else (odd
// sizes, no mark, a UTF-8 or big-endian mark) is ANSI, one byte to one code
// unit. A read that comes up short gives the empty text.
#pragma once

#include <string>

#include "common/text_files/ByteInput.h"

namespace tess {

std::u16string read_file_text(ByteInput& file);

}  // namespace tess
