/*
 * Measures and draws text through GDI with the font a FontRef holds. Measuring borrows the
 * screen's context and drawing uses the canvas's, and both put the previous font and settings back
 * before returning. The ellipsis variant measures ever closer prefixes, then hands the chosen
 * string to drawText.
 */
#include "common/fonts/TextDrawing.h"

namespace tess {

namespace {

constexpr char16_t kEllipsis[] = u"\u2026";

int measured_width(const FontRef& font, const std::u16string& text) {
    return measureText(font, text).cx;
}

}  // namespace

// Codes other than 1 and 2 fall back to left and top.
UINT alignment_format(int h_align, int v_align) {
    UINT h = h_align == 1 ? DT_CENTER : h_align == 2 ? DT_RIGHT : DT_LEFT;
    UINT v = v_align == 1 ? DT_VCENTER : v_align == 2 ? DT_BOTTOM : DT_TOP;
    return h | v;
}

SIZE measureText(const FontRef& font, const std::u16string& text) {
    HFONT handle = font.handle();
    if (handle == nullptr) {
        return SIZE{0, 0};
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return SIZE{0, 0};
    }
    HGDIOBJ previous = SelectObject(screen, handle);
    RECT r{0, 0, 1, 1};
    int height =
        DrawTextW(screen, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()),
                  &r, DT_CALCRECT | DT_NOPREFIX | DT_VCENTER);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    // The rectangle starts one pixel wide, so an empty text's width is set to 0 explicitly.
    return SIZE{text.empty() ? 0 : r.right, height};
}

void drawText(const FontRef& font, ClipCanvas& canvas, COLORREF colour, const std::u16string& text,
              POINT top_left, SIZE size, int h_align, int v_align) {
    HFONT handle = font.handle();
    if (handle == nullptr) {
        return;
    }
    HDC dc = canvas.dc();
    COLORREF old_colour = SetTextColor(dc, colour);
    HGDIOBJ old_font = SelectObject(dc, handle);
    int old_mode = SetBkMode(dc, TRANSPARENT);
    RECT r{top_left.x, top_left.y, top_left.x + size.cx, top_left.y + size.cy};
    // GDI honours vertical centring and bottom alignment only with DT_SINGLELINE; DT_NOPREFIX
    // draws an ampersand as itself.
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &r,
              alignment_format(h_align, v_align) | DT_NOPREFIX | DT_SINGLELINE);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
    SetTextColor(dc, old_colour);
}

void drawTextEllipsis(const FontRef& font, ClipCanvas& canvas, COLORREF colour,
                      const std::u16string& text, POINT top_left, SIZE size, int h_align,
                      int v_align) {
    int available = size.cx;
    if (text.empty() || measured_width(font, text) <= available) {
        drawText(font, canvas, colour, text, top_left, size, h_align, v_align);
        return;
    }
    // Binary search for the longest prefix whose width with "…" stays below
    // the available width.
    int e = measured_width(font, kEllipsis);
    // lo is a length known to fit, or 0, and hi is one known to be too long. With 5 characters of
    // which 3 fit, mid goes 2, 3, 4, 3 and the search stops at lo = 3. If not even the empty
    // prefix leaves room, hi falls to 0 and the ellipsis is drawn alone.
    size_t lo = 0, hi = text.size();
    while (true) {
        size_t mid = (lo + hi) / 2;
        if (measured_width(font, text.substr(0, mid)) + e >= available) {
            if (hi == mid)
                break;
            hi = mid;
        } else {
            if (lo == mid)
                break;
            lo = mid;
        }
    }
    drawText(font, canvas, colour, text.substr(0, lo) + kEllipsis, top_left, size, h_align,
             v_align);
}

}  // namespace tess
