/*
 * Renders a line of text with FreeType in two passes. The constructor opens the library and then
 * the face; if either fails, the face stays null and drawing does nothing. The first pass copies
 * each glyph's coverage and measures the ink of the whole string, and the second blends the glyphs
 * into the canvas around the centre found from it.
 */
#include "tools/artgen/GlyphText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace tess::artgen {

GlyphText::GlyphText(const std::string& font_path) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, font_path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
    }
}

GlyphText::~GlyphText() {
    // The face goes first, because closing the library also destroys its faces.
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

void GlyphText::draw_centred(Canvas& canvas, RectF box, const std::string& text, double pixel_size,
                             Rgb colour) {
    if (face_ == nullptr) {
        return;
    }
    // FreeType takes sizes in 1/64 point, and at 72 DPI a point is one pixel: 12.5 becomes 800.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(pixel_size * 64)), 72, 72);

    struct Glyph {
        // A copy is needed because the next load reuses the face's single glyph slot.
        std::vector<std::uint8_t> coverage;
        int width, rows, left, top, pen;
    };
    std::vector<Glyph> glyphs;
    int pen = 0;
    // Starts inverted so that the first glyph replaces all four. Vertical values grow upwards from
    // the baseline.
    int ink_left = 1 << 20, ink_right = -(1 << 20), ink_top = -(1 << 20), ink_bottom = 1 << 20;
    for (const char ch : text) {
        // The cast keeps bytes above 127 from turning negative. A character that fails to load
        // takes no space.
        if (FT_Load_Char(face_, static_cast<unsigned char>(ch), FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Glyph g{{},
                static_cast<int>(bm.width),
                static_cast<int>(bm.rows),
                slot->bitmap_left,
                slot->bitmap_top,
                pen};
        for (unsigned row = 0; row < bm.rows; ++row) {
            // Rows are pitch bytes apart, which can exceed the width, so padding is left out.
            const unsigned char* line = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            g.coverage.insert(g.coverage.end(), line, line + bm.width);
        }
        ink_left = std::min(ink_left, pen + g.left);
        ink_right = std::max(ink_right, pen + g.left + g.width);
        ink_top = std::max(ink_top, g.top);
        ink_bottom = std::min(ink_bottom, g.top - g.rows);
        pen += static_cast<int>(slot->advance.x >> 6);
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty()) {
        return;
    }
    // Whole-pixel placement keeps the glyphs as crisp as FreeType drew them.
    const int origin_x =
        static_cast<int>(std::lround(box.x + (box.w - (ink_right - ink_left)) / 2)) - ink_left;
    // With box.y 0, box.h 21 and ink from 9 to -2, this is (21 - 11) / 2 + 9 = 14, so ink fills
    // rows 5 to 15.
    const int baseline =
        static_cast<int>(std::lround(box.y + (box.h - (ink_top - ink_bottom)) / 2)) + ink_top;
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.rows; ++row) {
            for (int col = 0; col < g.width; ++col) {
                const std::uint8_t a = g.coverage[static_cast<std::size_t>(row) * g.width + col];
                canvas.blend(origin_x + g.pen + g.left + col, baseline - g.top + row, colour,
                             a / 255.0);
            }
        }
    }
}

}  // namespace tess::artgen
