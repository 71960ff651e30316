// Fonts and text on device contexts: CreateFontIndirectW, DrawTextW,
// ExtTextOutW, TextOutW, GetTextExtentPoint32W and GetTextMetricsW. Glyphs
// come anti-aliased from the face's cache and are blended onto the surface
// in the text colour; the background of the text cell is filled first when
// the background mode is opaque.
#include <algorithm>
#include <cstring>

#include "DeviceContext.h"
#include "Font.h"
#include "FontLibrary.h"
#include "GlyphBlend.h"
#include "Rects.h"
#include "TextLayout.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

namespace {

// Fills the part of r inside each clip rectangle. Rows are written through raw pointers, so the
// clip must stay within the surface: it is the only bounds check here. With r = {5, 5, 15, 7} and
// a clip of {0, 0, 10, 10}, two rows of five pixels are written.
void fill_clipped(const Surface& s, const std::vector<RECT>& clip, const RECT& r, uint32_t pixel) {
    for (const RECT& c : clip) {
        RECT piece = intersect(r, c);
        if (is_empty(piece)) {
            continue;
        }
        for (int y = piece.top; y < piece.bottom; ++y) {
            if (s.is32()) {
                std::fill(s.row32(y) + piece.left, s.row32(y) + piece.right, pixel);
                continue;
            }
            for (int x = piece.left; x < piece.right; ++x) {
                s.set(x, y, pixel);
            }
        }
    }
}

// Blends one glyph with its origin at pen_x on the baseline. The clip rectangles must be disjoint:
// where two overlapped, a partly covered edge pixel would be blended twice and come out too
// strong.
void draw_glyph(const Surface& s, const std::vector<RECT>& clip, const Glyph& g, int pen_x,
                int baseline, uint32_t colour) {
    if (g.width == 0) {
        return;
    }
    // g.top counts upwards from the baseline, hence the subtraction. With pen_x 20, baseline 30,
    // left 1, top 9, width 6 and height 11 the box is {21, 21, 27, 32}.
    RECT box{pen_x + g.left, baseline - g.top, pen_x + g.left + g.width,
             baseline - g.top + g.height};
    for (const RECT& c : clip) {
        RECT piece = intersect(box, c);
        if (is_empty(piece)) {
            continue;
        }
        for (int y = piece.top; y < piece.bottom; ++y) {
            // Coverage holds one byte per pixel in rows of g.width. If clipping removes two rows
            // and three columns of a glyph 6 wide, reading starts at 2 × 6 + 3 = 15.
            const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - box.top) * g.width +
                                 (piece.left - box.left);
            if (s.is32()) {
                blend_row(s.row32(y) + piece.left, cov, piece.right - piece.left, colour);
            } else {
                for (int x = piece.left; x < piece.right; ++x, ++cov) {
                    // An uncovered pixel is left alone, which also saves the conversion to and
                    // from the narrow layout.
                    if (*cov != 0) {
                        s.set(x, y, blend_pixel(s.get(x, y), colour, *cov));
                    }
                }
            }
        }
    }
}

// Colours are surface pixels, already converted from COLORREF. style_of leaves expand_tabs false;
// DrawTextW sets it from its format, while ExtTextOutW draws a tab as an ordinary glyph.
struct RunStyle {
    uint32_t colour = 0;
    bool opaque = false;
    uint32_t background = 0;
    bool underline = false;
    bool strike_out = false;
    bool expand_tabs = false;
};

// Draws one line with its cell's top-left at (x, y) in surface coordinates;
// `advances` (optional) overrides the glyph advances. Lock held.
void draw_run(const Surface& s, const std::vector<RECT>& clip, FontFace& face,
              std::u32string_view text, int underline_index, int x, int y, const RunStyle& style,
              const INT* advances = nullptr) {
    // The width is needed before any drawing because the background is filled first. It has to
    // follow the same advance rules as the pen below, or the filled cell would not match the text.
    int width = advances ? 0 : text_width(face, text, style.expand_tabs);
    if (advances) {
        for (size_t i = 0; i < text.size(); ++i)
            width += advances[i];
    }
    // The whole cell is filled in one go; filling per character would wipe out the part of a glyph
    // that reaches into the next cell.
    if (style.opaque) {
        fill_clipped(s, clip, RECT{x, y, x + width, y + face.height()}, style.background);
    }
    int baseline = y + face.ascent();
    int pen = x;
    // Must stay equal to tab_width in TextLayout.cpp, otherwise text is drawn at other positions
    // than it was measured. The minimum of 1 prevents a division by zero.
    int tab = std::max(1, face.average_width() * 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        int start = pen;
        if (c == U'\t' && style.expand_tabs && !advances) {
            // Stops count from the line's start, not the surface's edge. With x = 100, tab = 48
            // and the pen at 130, 30 / 48 is 0 and the pen moves to 148; from 148 it moves on to
            // 196.
            pen = x + ((pen - x) / tab + 1) * tab;
        } else {
            const Glyph& g = face.glyph(c);
            draw_glyph(s, clip, g, pen, baseline, style.colour);
            pen += advances ? advances[i] : g.advance;
        }
        // An index of -1 matches no character. The line spans the character's advance, from start
        // to the moved pen, not the glyph's box.
        if (static_cast<int>(i) == underline_index) {
            int top = baseline + face.underline_offset();
            fill_clipped(s, clip, RECT{start, top, pen, top + face.line_thickness()}, style.colour);
        }
    }
    if (style.underline) {
        int top = baseline + face.underline_offset();
        fill_clipped(s, clip, RECT{x, top, pen, top + face.line_thickness()}, style.colour);
    }
    if (style.strike_out) {
        // A third of the ascent above the baseline: 4 pixels for an ascent of 12.
        int top = baseline - face.ascent() / 3;
        fill_clipped(s, clip, RECT{x, top, pen, top + face.line_thickness()}, style.colour);
    }
}

RunStyle style_of(const DeviceContext& dc, const Font& font) {
    RunStyle st;
    st.colour = to_pixel(dc.text_colour);
    st.opaque = dc.bk_mode == OPAQUE;
    st.background = to_pixel(dc.bk_colour);
    st.underline = font.logfont.lfUnderline != 0;
    st.strike_out = font.logfont.lfStrikeOut != 0;
    return st;
}

// A negative count means the text ends at its first null, so there must be one. Otherwise the
// count is taken as it is, and a null inside it is part of the text. The result is in UTF-16
// units, not characters.
size_t length_of(LPCWSTR text, int count) {
    if (count >= 0) {
        return static_cast<size_t>(count);
    }
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

}  // namespace

extern "C" {

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The face is resolved at creation, and without one no font is made. The text functions rely
    // on this when they use font.face without a test.
    auto face = FontLibrary::instance().face_for(*font);
    if (!face) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HFONT>(
        HandleTable::instance().add(std::make_shared<Font>(*font, std::move(face))));
}

// Layout and alignment work in the caller's coordinates; the context's origin is added only for
// clipping and drawing. The result is the distance from the top of the box to the bottom of the
// last line.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    auto dc = find_dc(hdc);
    if (!dc || text == nullptr || rect == nullptr || !dc->font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = length_of(text, count);
    if (n == 0) {
        return 0;
    }
    const Font& font = *dc->font;
    FontFace& face = *font.face;
    std::u32string chars = decode_utf16(text, n);
    // Held until return, since measuring and drawing both use the face and draw_run expects the
    // lock.
    auto lock = face.lock();
    const RECT box = clamped(*rect);
    int box_width = box.right - box.left;
    std::vector<TextLine> lines = layout_text(face, chars, format, box_width);
    int line_height = face.height();
    int total = line_height * static_cast<int>(lines.size());
    // Only measures: right and bottom are rewritten, left and top stay. The width may exceed the
    // original box when a single word did not fit.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : lines)
            widest = std::max(widest, l.width);
        rect->right = box.left + widest;
        rect->bottom = box.top + total;
        return total;
    }
    int top = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            top = box.top + (box.bottom - box.top - line_height) / 2;
        } else if (format & DT_BOTTOM) {
            top = box.bottom - line_height;
        }
    }
    // A context without a surface still gets the height, as if the text had been drawn.
    if (!dc->surface) {
        return top - box.top + total;
    }
    std::vector<RECT> clip = dc->clip;
    // The clip is in surface coordinates, so the box is moved by the origin before intersecting.
    // Working on a copy leaves the context's own clip unchanged.
    if ((format & DT_NOCLIP) == 0) {
        clip = intersect(clip, {offset(box, dc->origin.x, dc->origin.y)});
    }
    RunStyle style = style_of(*dc, font);
    style.expand_tabs = (format & DT_EXPANDTABS) != 0;
    int y = top;
    for (const TextLine& l : lines) {
        int x = box.left;
        if (format & DT_CENTER) {
            // A line wider than the box sticks out on both sides: 70 in a box of 50 starts 10 to
            // the left of it.
            x = box.left + (box_width - l.width) / 2;
        } else if (format & DT_RIGHT) {
            x = box.right - l.width;
        }
        draw_run(*dc->surface, clip, face, l.text, l.underline, x + dc->origin.x, y + dc->origin.y,
                 style);
        y += line_height;
    }
    return top - box.top + total;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
    auto dc = find_dc(hdc);
    if (!dc || size == nullptr || count < 0 || (text == nullptr && count > 0) || !dc->font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FontFace& face = *dc->font->face;
    std::u32string chars = decode_utf16(text, static_cast<size_t>(count));
    auto lock = face.lock();
    // Tabs count as ordinary glyphs and '&' is not treated as a prefix. For a count of 0 the width
    // is 0 but the height is still the face's.
    size->cx = text_width(face, chars, false);
    size->cy = face.height();
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
    auto dc = find_dc(hdc);
    if (!dc || metrics == nullptr || !dc->font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Font& font = *dc->font;
    const FontFace& face = *font.face;
    TEXTMETRICW tm{};
    tm.tmHeight = face.height();
    tm.tmAscent = face.ascent();
    tm.tmDescent = face.descent();
    tm.tmInternalLeading = face.internal_leading();
    tm.tmAveCharWidth = face.average_width();
    tm.tmMaxCharWidth = face.max_width();
    // A weight of 0 means "don't care" in a LOGFONT, so the normal weight is reported in its
    // place.
    tm.tmWeight = font.logfont.lfWeight == 0 ? FW_NORMAL : font.logfont.lfWeight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    // These four are the same for every font and are not read from the face.
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.logfont.lfItalic;
    tm.tmUnderlined = font.logfont.lfUnderline;
    tm.tmStruckOut = font.logfont.lfStrikeOut;
    tm.tmCharSet = font.logfont.lfCharSet;
    *metrics = tm;
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* dx) {
    auto dc = find_dc(hdc);
    if (!dc || !dc->font || (text == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!dc->surface) {
        return TRUE;
    }
    std::vector<RECT> clip = dc->clip;
    if (rect != nullptr) {
        RECT r = offset(*rect, dc->origin.x, dc->origin.y);
        // Filled before the text so that it lies underneath, and regardless of the background
        // mode. It also happens when count is 0, which programs use to paint plain rectangles.
        if (options & ETO_OPAQUE) {
            fill_clipped(*dc->surface, clip, r, to_pixel(dc->bk_colour));
        }
        if (options & ETO_CLIPPED) {
            clip = intersect(clip, {r});
        }
    }
    if (count == 0) {
        return TRUE;
    }
    const Font& font = *dc->font;
    FontFace& face = *font.face;
    std::u32string chars = decode_utf16(text, count);
    // Per-character advances are given per UTF-16 unit; they only apply
    // when no surrogate pair made the counts differ.
    if (chars.size() != count) {
        // A valid pair turns two units into one character. An unpaired surrogate still yields one
        // character, so it alone does not discard the advances.
        dx = nullptr;
    }
    auto lock = face.lock();
    // No prefix handling here, hence -1 for the underlined index. The sums are made in 64 bits and
    // then clamped, so a huge x cannot overflow.
    draw_run(*dc->surface, clip, face, chars, -1, clamp_coord(int64_t{x} + dc->origin.x),
             clamp_coord(int64_t{y} + dc->origin.y), style_of(*dc, font), dx);
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
    // Checked before the cast, which would turn -1 into 4294967295 units.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

}  // extern "C"
