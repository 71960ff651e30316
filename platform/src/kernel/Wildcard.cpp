#include "Wildcard.h"

#include <string>

#include "CaseFold.h"

namespace tess::platform {

bool wildcard_match(std::u16string_view pattern_text, std::u16string_view name_text) {
    if (pattern_text == u"*.*") {
        pattern_text = u"*";
    }
    std::u16string pattern = fold_case(pattern_text);
    std::u16string name = fold_case(name_text);
    // Greedy match with one back-track point: the last "*" seen. Linear
    // in practice and never worse than pattern length times name length.
    size_t p = 0, n = 0, star = std::u16string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != std::u16string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace tess::platform
