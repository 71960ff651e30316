/*
 * Turns UTF-16 text into measured lines ready for drawing. Callers decode with decode_utf16 first,
 * then either measure with text_width or pass the characters to layout_text. That removes prefix
 * marks, splits at line breaks, wraps if asked and finally shortens lines that are too wide. The
 * index of the underlined character is carried through each step and re-based whenever text before
 * it is removed.
 */
#include "TextLayout.h"

namespace tess::platform::gdi {

namespace {

// Tab stops every eight average characters, as the default tab width is.
int tab_width(FontFace& face) {
    // At least 1, because text_width divides by it.
    return std::max(1, face.average_width() * 8);
}

// Removes the prefix marks of `text`; `underline` gets the index of the
// last marked character.
std::u32string strip_prefixes(std::u32string_view text, int& underline) {
    std::u32string out;
    out.reserve(text.size());
    underline = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        // A mark is dropped and the next character kept, so "&&" yields a plain '&' and a lone
        // mark at the end vanishes. "Save && E&xit" becomes "Save & Exit" with index 8.
        if (text[i] == U'&') {
            if (i + 1 >= text.size()) {
                break;
            }
            ++i;
            if (text[i] != U'&') {
                underline = static_cast<int>(out.size());
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Keeps the characters that fit beside the dots. With a box of 50, dots of 9 and characters of 10,
// four stay: 40 + 9 fits, 50 + 9 does not. If even the dots are too wide, they remain alone.
void cut_with_ellipsis(FontFace& face, TextLine& line, int box_width, bool expand_tabs) {
    const std::u32string dots = U"...";
    int dots_width = text_width(face, dots, false);
    int width = 0;
    size_t keep = 0;
    for (; keep < line.text.size(); ++keep) {
        int w = text_width(face, std::u32string_view(line.text).substr(keep, 1), expand_tabs);
        if (width + w + dots_width > box_width) {
            break;
        }
        width += w;
    }
    line.text.resize(keep);
    line.text += dots;
    // The underlined character was cut away; its index would now point into the dots.
    if (line.underline >= static_cast<int>(keep)) {
        line.underline = -1;
    }
    line.width = width + dots_width;
}

// Greedy wrapping of one paragraph at spaces; a word wider than the box
// stays whole on its own line.
void wrap(FontFace& face, std::u32string_view para, int underline, int box_width, bool expand_tabs,
          std::vector<TextLine>& out) {
    size_t start = 0;
    while (true) {
        size_t end = start, last_break = std::u32string_view::npos;
        int width = 0;
        while (end < para.size()) {
            int w = text_width(face, para.substr(end, 1), expand_tabs);
            // A space never ends the line itself, so spaces may run past the edge. For "one two
            // three" with characters of 10 and a box of 70, the break comes at the second 't' and
            // the line ends at the space before it.
            if (para[end] == U' ') {
                last_break = end;
            } else if (width + w > box_width && last_break != std::u32string_view::npos) {
                break;
            }
            width += w;
            ++end;
        }
        size_t line_end = end < para.size() ? last_break : end;
        size_t trimmed = line_end;
        while (trimmed > start && para[trimmed - 1] == U' ') {
            --trimmed;
        }
        TextLine line;
        line.text = std::u32string(para.substr(start, trimmed - start));
        if (underline >= static_cast<int>(start) && underline < static_cast<int>(trimmed)) {
            line.underline = underline - static_cast<int>(start);
        }
        // Measured again because trailing spaces are gone and tab stops count from this line's
        // start.
        line.width = text_width(face, line.text, expand_tabs);
        out.push_back(std::move(line));
        if (end >= para.size()) {
            return;
        }
        start = line_end;
        while (start < para.size() && para[start] == U' ') {
            ++start;
        }
        // Spaces at the paragraph's end do not produce another, empty line.
        if (start >= para.size()) {
            return;
        }
    }
}

}  // namespace

std::u32string decode_utf16(const WCHAR* text, size_t count) {
    std::u32string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600, all in
            // hex. A pair cut in half by count is treated as unpaired and becomes U+FFFD.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out.push_back(c);
    }
    return out;
}

int text_width(FontFace& face, std::u32string_view text, bool expand_tabs) {
    int width = 0;
    for (char32_t c : text) {
        if (c == U'\t' && expand_tabs) {
            int tab = tab_width(face);
            // Moves to the next stop even when already on one: with stops every 48, both 50 and 48
            // go to 96.
            width = (width / tab + 1) * tab;
        } else {
            width += face.advance(c);
        }
    }
    return width;
}

std::vector<TextLine> layout_text(FontFace& face, std::u32string_view text, UINT format,
                                  int box_width) {
    int underline = -1;
    std::u32string plain;
    if ((format & DT_NOPREFIX) == 0) {
        plain = strip_prefixes(text, underline);
        // The view now points into plain, which therefore has to live until the function returns.
        text = plain;
    }
    bool expand_tabs = (format & DT_EXPANDTABS) != 0;
    std::vector<TextLine> lines;
    if (format & DT_SINGLELINE) {
        TextLine line;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U'\r' || text[i] == U'\n') {
                // Removing a break shifts later characters down by one: in "a\nb" with index 2 the
                // underline moves to 1.
                if (underline > static_cast<int>(line.text.size()))
                    --underline;
                continue;
            }
            line.text.push_back(text[i]);
        }
        line.underline = underline;
        line.width = text_width(face, line.text, expand_tabs);
        lines.push_back(std::move(line));
    } else {
        size_t start = 0;
        // The comparison includes the end, so empty text gives one empty line and "a\n" gives two
        // lines.
        while (start <= text.size()) {
            size_t end = start;
            while (end < text.size() && text[end] != U'\r' && text[end] != U'\n') {
                ++end;
            }
            std::u32string_view para = text.substr(start, end - start);
            // May be negative or beyond the paragraph when the marked character lies elsewhere;
            // the range checks that follow then leave the line without an underline.
            int para_underline = underline - static_cast<int>(start);
            if (format & DT_WORDBREAK) {
                wrap(face, para, para_underline, box_width, expand_tabs, lines);
            } else {
                TextLine line;
                line.text = std::u32string(para);
                if (para_underline >= 0 && para_underline < static_cast<int>(para.size())) {
                    line.underline = para_underline;
                }
                line.width = text_width(face, line.text, expand_tabs);
                lines.push_back(std::move(line));
            }
            if (end >= text.size()) {
                break;
            }
            // A carriage return followed by a line feed is one break; either of them alone is also
            // one.
            start =
                end +
                ((text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n') ? 2 : 1);
        }
    }
    // Applied to each line that is too wide, not just the last.
    if (format & DT_END_ELLIPSIS) {
        for (TextLine& line : lines) {
            if (line.width > box_width) {
                cut_with_ellipsis(face, line, box_width, expand_tabs);
            }
        }
    }
    return lines;
}

}  // namespace tess::platform::gdi
