// Measuring and drawing one line of text with a cached font: alignment by
// code (horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre,
// 2 bottom), transparent background, and a variant that cuts the text with
// "…" to fit. A reference without a font measures (0, 0) and draws nothing.
#pragma once

#include <windows.h>

#include <string>

#include "common/fonts/ClipCanvas.h"
#include "common/fonts/FontRef.h"

namespace tess {

// Width and height in pixels, measured on the screen's device context.
SIZE measureText(const FontRef& font, const std::u16string& text);

void drawText(const FontRef& font, ClipCanvas& canvas, COLORREF colour, const std::u16string& text,
              POINT top_left, SIZE size, int h_align, int v_align);

// As drawText, but a text wider than the size is cut to the longest prefix
// that leaves room for "…" (U+2026), which follows it.
void drawTextEllipsis(const FontRef& font, ClipCanvas& canvas, COLORREF colour,
                      const std::u16string& text, POINT top_left, SIZE size, int h_align,
                      int v_align);

// The text format flags of the alignment codes.
UINT alignment_format(int h_align, int v_align);

}  // namespace tess
