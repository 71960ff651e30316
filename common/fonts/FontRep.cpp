/*
 * Builds a GDI font from a description; a failed creation is logged and leaves a null handle.
 */
#include "common/fonts/FontRep.h"

#include "common/log/Log.h"

namespace tess {

namespace {
constexpr size_t kMaxFaceLength = 31;
}

LONG FontRep::log_height(const FontDesc& desc) {
    int64_t points = int64_t{desc.size} * desc.scale;
    // Adding 36, half of 72, rounds to the nearest pixel: size 10 at scale 1 gives 996 / 72 = 13,
    // returned as -13. The minus sign asks GDI for character height instead of cell height.
    return static_cast<LONG>(-((points * 96 + 36) / 72));
}

FontRep::FontRep(const FontDesc& desc) {
    LOGFONTW lf{};
    // Cutting at 31 characters leaves the last element of the zeroed name array as its terminator.
    std::u16string face = desc.face.substr(0, kMaxFaceLength);
    face.copy(reinterpret_cast<char16_t*>(lf.lfFaceName), face.size());
    lf.lfHeight = log_height(desc);
    HDC screen = GetDC(nullptr);
    int dpiy = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    get_log()
        .write(u"dpiy=")
        .write(dpiy)
        .write(u" log_font.lfHeight=")
        .write(lf.lfHeight)
        .write(u"}\n");
    lf.lfWeight = desc.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = desc.italic ? 1 : 0;
    lf.lfUnderline = desc.underline ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    font_ = CreateFontIndirectW(&lf);
    if (font_ == nullptr) {
        get_log().write(u"ERROR: FontRep::FontRep() Failed to create font\n");
    }
}

FontRep::~FontRep() {
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

}  // namespace tess
