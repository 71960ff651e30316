#include "tools/json/JsonLine.h"

#include <cstdint>

#include "platform/device/Utf.h"

namespace tess::json {

Json text(std::u16string_view utf16) {
    // The conversion already turns an unpaired surrogate into U+FFFD.
    return platform::to_utf8(utf16);
}

Json texts(const std::vector<std::u16string>& list) {
    Json out = Json::array();
    for (const std::u16string& t : list) {
        out.push_back(text(t));
    }
    return out;
}

Json rect(const RECT& r) {
    // In 64 bits: a width or height of extreme edges does not overflow.
    return {r.left, r.top, int64_t{r.right} - r.left, int64_t{r.bottom} - r.top};
}

std::string line(const Json& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
}

}  // namespace tess::json
