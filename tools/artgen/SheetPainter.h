// Paints the keyboard's picture sheet: every key face (keyboard and lens,
// normal and pressed) and the three lens pictures, at the places the design
// gives, for a screen of `scale` times 96 DPI. The faces are drawn afresh at
// each scale from shapes, never enlarged, so the 192-DPI sheet is as crisp
// as the 96-DPI one.
#pragma once

#include "tools/artgen/Canvas.h"
#include "tools/artgen/GlyphText.h"
#include "tools/artgen/KeyboardDesign.h"

namespace tess::artgen {

class SheetPainter {
  public:
    explicit SheetPainter(GlyphText& text) : text_(text) {}

    Canvas paint(const SheetLayout& layout, int scale);

  private:
    // A keyboard face, or with `lens` a lens face (kZoom times larger, in
    // the lens palette).
    void paint_face(Canvas& canvas, const SheetRect& where, int scale, bool lens, Face face,
                    bool pressed);
    void paint_lens(Canvas& canvas, const SheetLayout& layout, int scale);

    GlyphText& text_;
};

}  // namespace tess::artgen
