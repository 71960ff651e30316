// Text and background colours and the background mode of a context.
#include "DeviceContext.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

extern "C" {

// The top byte is cleared before storing, so 0xFF0000FF is kept as 0x000000FF and a colour set
// here can never be mistaken for CLR_INVALID when it is read back.
COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    auto dc = find_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->text_colour;
    dc->text_colour = colour & 0x00ffffffu;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    auto dc = find_dc(hdc);
    return dc ? dc->text_colour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    auto dc = find_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->bk_colour;
    dc->bk_colour = colour & 0x00ffffffu;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    auto dc = find_dc(hdc);
    return dc ? dc->bk_colour : CLR_INVALID;
}

// An unknown mode is refused and the old one kept. Zero can signal failure because neither
// TRANSPARENT nor OPAQUE has that value.
int SetBkMode(HDC hdc, int mode) {
    auto dc = find_dc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->bk_mode;
    dc->bk_mode = mode;
    return previous;
}

int GetBkMode(HDC hdc) {
    auto dc = find_dc(hdc);
    return dc ? dc->bk_mode : 0;
}

}  // extern "C"
