// How DrawTextW turns a text into lines: prefix processing ("&x" underlines
// x, "&&" is one "&"), line breaks at CR, LF and CR LF unless single-line,
// word wrapping at spaces, tab expansion and the end ellipsis. Widths are
// sums of glyph advances, so the layout needs the face and its lock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FontFace.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

struct TextLine {
    std::u32string text;
    int underline = -1;  // index of the prefixed character in `text`, or -1
    int width = 0;
};

// UTF-16 to code points; an unpaired surrogate becomes U+FFFD.
std::u32string decode_utf16(const WCHAR* text, size_t count);

// Width of `text` in `face` (lock held); tabs advance to the next stop when
// `expand_tabs`.
int text_width(FontFace& face, std::u32string_view text, bool expand_tabs);

// Lines of `text` for `format` in a box `box_width` wide (lock held).
std::vector<TextLine> layout_text(FontFace& face, std::u32string_view text, UINT format,
                                  int box_width);

}  // namespace tess::platform::gdi
