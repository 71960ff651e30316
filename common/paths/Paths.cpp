/*
 * Cuts path strings at their last separator and last dot, and joins them again, returning new
 * strings and never changing the argument.
 */
#include "common/paths/Paths.h"

namespace tess {

namespace {

constexpr char16_t separators[] = u"\\/";

bool is_separator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// Where the extension's dot is, or npos when the last dot is not in the
// file's own name.
size_t ext_dot(const std::u16string& p) {
    size_t dot = p.rfind(u'.');
    size_t sep = p.find_last_of(separators);
    // In "a.b\readme" the dot at 1 lies before the separator at 3, so there is no extension. A
    // leading dot counts: ".cfg" is all extension with an empty title.
    if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) {
        return std::u16string::npos;
    }
    return dot;
}

}  // namespace

std::u16string strip_trailing_separator(const std::u16string& p) {
    // Takes off one separator at most: "a//" becomes "a/", and "C:\" becomes "C:".
    if (!p.empty() && is_separator(p.back())) {
        return p.substr(0, p.size() - 1);
    }
    return p;
}

std::u16string dir_part(const std::u16string& p) {
    size_t sep = p.find_last_of(separators);
    // Keeping the separator here means dir_part(p) + file_part(p) gives p back.
    return sep == std::u16string::npos ? std::u16string() : p.substr(0, sep + 1);
}

std::u16string file_part(const std::u16string& p) {
    size_t sep = p.find_last_of(separators);
    return sep == std::u16string::npos ? p : p.substr(sep + 1);
}

std::u16string ext_part(const std::u16string& p) {
    size_t dot = ext_dot(p);
    return dot == std::u16string::npos ? std::u16string() : p.substr(dot + 1);
}

std::u16string strip_ext(const std::u16string& p) {
    size_t dot = ext_dot(p);
    return dot == std::u16string::npos ? p : p.substr(0, dot);
}

std::u16string file_title(const std::u16string& p) {
    return strip_ext(file_part(p));
}

std::u16string join_path(const std::u16string& folder, const std::u16string& name) {
    if (folder.empty()) {
        return name;
    }
    // A folder of "\" strips to nothing and gets its separator back here, giving "\name".
    return strip_trailing_separator(folder) + u"\\" + name;
}

}  // namespace tess
