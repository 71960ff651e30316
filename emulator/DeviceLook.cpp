// The shell's measures from the booted device's settings.
#include "emulator/DeviceLook.h"

#include <algorithm>

#include "common/fonts/ScreenScale.h"
#include "input_method/PanelPlace.h"
#include "skin/format/DeviceFit.h"

namespace tess::emulator {

int shell_bar_height(const device::DeviceSettings& settings) {
    const int keyboard = input_method::bottomBarHeight(scale_factor_of(settings.dpi));
    const int forms = skin::top_bar_height(
        settings.screen_width, settings.device_class == device::DeviceClass::Smartphone);
    // A result of zero or less means the forms' rule knows no bar for this screen; taking the
    // minimum with it would leave the shell a bar without height.
    return forms > 0 ? std::min(keyboard, forms) : keyboard;
}

DeviceLook DeviceLook::current() {
    const device::DeviceSettings& s = device::Device::settings();
    DeviceLook look;
    look.scale = scale_factor_of(s.dpi);
    look.bar_height = shell_bar_height(s);
    look.screen_width = s.screen_width;
    look.screen_height = s.screen_height;
    return look;
}

HFONT create_shell_font(int pixel_height, bool bold) {
    LOGFONTW font{};
    // A negative height asks for the height of the characters themselves; a positive one would
    // count the internal leading too and give smaller letters.
    font.lfHeight = -pixel_height;
    font.lfWeight = bold ? FW_BOLD : 400;
    const char16_t face[] = u"Tahoma";
    // The count takes in the terminating null, so seven units are copied for the six letters.
    for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) {
        font.lfFaceName[i] = static_cast<WCHAR>(face[i]);
    }
    // The caller owns the font and releases it with DeleteObject.
    return CreateFontIndirectW(&font);
}

void fill_rect(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

}  // namespace tess::emulator
