#include "common/paths/PlainName.h"

namespace tess {

namespace {

// C0 controls, DEL and the C1 controls.
bool is_control(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

bool is_plain_name(std::u16string_view name) {
    if (name.empty() || name == u".." || name.front() == u'%') {
        return false;
    }
    for (char16_t c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || is_control(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace tess
