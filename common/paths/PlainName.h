// The one check for a name read from a file (a layout or language name)
// before a path is built from it: folder + name + extension must stay a
// file inside folder. Refused are the empty name, any "/" or "\", the name
// "..", a colon (drive or stream), a control character, and a leading "%"
// (it would be taken for a path macro). Callers treat a refused name as a
// file that is not there.
#pragma once

#include <string_view>

namespace tess {

bool is_plain_name(std::u16string_view name);

}  // namespace tess
