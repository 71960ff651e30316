// The shell's measures from the booted device's settings.
#include "emulator/DeviceLook.h"

#include "platform/device/Device.h"

namespace tess::emulator {

DeviceLook DeviceLook::current() {
    const device::DeviceSettings& s = device::Device::settings();
    DeviceLook look;
    look.scale = s.dpi == 96 ? 1 : 2;
    look.bar_height = 26 * look.scale;
    look.screen_width = s.screen_width;
    look.screen_height = s.screen_height;
    return look;
}

HFONT create_shell_font(int pixel_height, bool bold) {
    LOGFONTW font{};
    font.lfHeight = -pixel_height;
    font.lfWeight = bold ? FW_BOLD : 400;
    const char16_t face[] = u"Tahoma";
    for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) {
        font.lfFaceName[i] = static_cast<WCHAR>(face[i]);
    }
    return CreateFontIndirectW(&font);
}

}  // namespace tess::emulator
