// Text baked into the art (the few key faces whose marks are words, such as
// the extra key's "123"), rendered with FreeType from a font file. Labels of
// character keys are never baked: the keyboard draws them in the skin's font.
#pragma once

#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Shapes.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace tess::artgen {

class GlyphText {
  public:
    // Opens the font file; `ok` tells whether it could be read.
    explicit GlyphText(const std::string& font_path);
    ~GlyphText();
    GlyphText(const GlyphText&) = delete;
    GlyphText& operator=(const GlyphText&) = delete;

    bool ok() const { return face_ != nullptr; }

    // Draws ASCII `text` at `pixel_size`, centred in `box` on the ink of the
    // glyphs (so that digits sit in the middle, whatever the font's leading).
    void draw_centred(Canvas& canvas, RectF box, const std::string& text, double pixel_size,
                      Rgb colour);

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace tess::artgen
