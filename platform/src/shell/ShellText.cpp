/*
 * Builds fonts and measures text against the whole screen's DC, so sizes follow one scale; each DC
 * taken is released before returning.
 */
#include "ShellText.h"

#include <cstring>

namespace tess::platform {

int shell_scale() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi == 96 ? 1 : 2;
}

HFONT create_shell_font(int points) {
    LOGFONTW font{};
    // A negative height asks for character height: 9 points at scale 2 gives -9 * 2 * 96 / 72 =
    // -24.
    font.lfHeight = -points * shell_scale() * 96 / 72;
    font.lfWeight = 400;
    std::memcpy(font.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    return CreateFontIndirectW(&font);
}

int shell_text_width(HFONT font, const WCHAR* text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(screen, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return r.right - r.left;
}

}  // namespace tess::platform
