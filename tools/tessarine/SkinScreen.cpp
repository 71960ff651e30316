/*
 * Measures the screen through a device context and turns WxH text into a SIZE.
 */
#include "tools/tessarine/SkinScreen.h"

#include "platform/device/DecimalNumber.h"

namespace tess::tool {

SIZE screen_size() {
    HDC screen = GetDC(nullptr);
    SIZE full{GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
    // Released only after both sides have been read from it.
    ReleaseDC(nullptr, screen);
    return full;
}

std::optional<SIZE> parse_size(const std::string& text) {
    auto size = device::parse_dimensions(text, 0, 0x7fff);
    return size ? std::optional<SIZE>(SIZE{size->first, size->second}) : std::nullopt;
}

}  // namespace tess::tool
