// Path strings. Pure text operations, no file system: a separator is "\"
// or "/", and a path is whatever the caller has, device path or not.
#pragma once

#include <string>

namespace tess {

// p without its last character when that is a separator.
std::u16string strip_trailing_separator(const std::u16string& p);
// p up to and including its last separator; empty without one.
std::u16string dir_part(const std::u16string& p);
// The text after the last separator; p itself without one.
std::u16string file_part(const std::u16string& p);
// The text after the last "." when it lies after the last separator.
std::u16string ext_part(const std::u16string& p);
// p without "." and extension, under the same condition.
std::u16string strip_ext(const std::u16string& p);
// The file's name without folder and extension.
std::u16string file_title(const std::u16string& p);
// folder + "\" + name with one separator between; name when folder is empty.
std::u16string join_path(const std::u16string& folder, const std::u16string& name);

}  // namespace tess
