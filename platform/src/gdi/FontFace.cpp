// FreeType behind FontFace. Metrics follow what GDI reports for TrueType
// faces: the cell is the OS/2 table's usWinAscent plus usWinDescent scaled
// to the em size, so that line heights match the handheld for the same font.
// Advances are whole pixels from the hinted outlines and no kerning is
// applied, so the width of a text is the sum of the widths of its
// characters, as GDI measures it.
#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>

namespace tess::platform::gdi {

namespace {

struct Library {
    std::mutex mutex;  // FreeType's library object is not thread-safe
    FT_Library ft = nullptr;
};

Library& library() {
    static Library* lib = [] {
        auto* l = new Library;  // outlives static destructors of fonts
        if (FT_Init_FreeType(&l->ft) != 0) {
            l->ft = nullptr;
        }
        return l;
    }();
    return *lib;
}

int scale_round(long units, int em, int units_per_em) {
    return static_cast<int>(std::lround(static_cast<double>(units) * em / units_per_em));
}

}  // namespace

struct FontFace::FaceRec {
    FT_Face face = nullptr;
    FT_Pos embolden_strength = 0;  // 26.6
};

std::shared_ptr<FontFace> FontFace::open(const FaceKey& key) {
    if (key.em_pixels <= 0 || key.em_pixels > 2048) {
        return nullptr;
    }
    Library& lib = library();
    std::lock_guard guard(lib.mutex);
    if (lib.ft == nullptr) {
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib.ft, key.file.c_str(), key.index, &face) != 0) {
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(key.em_pixels)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto out = std::shared_ptr<FontFace>(new FontFace);
    out->key_ = key;
    out->rec_ = std::make_unique<FaceRec>();
    out->rec_->face = face;
    int em = key.em_pixels;
    int upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    long ascender = face->ascender;
    long descender = -face->descender;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    }
    if (ascender + descender <= 0) {
        ascender = upem * 4 / 5;
        descender = upem / 5;
    }
    out->ascent_ = scale_round(ascender, em, upem);
    out->descent_ = scale_round(descender, em, upem);
    out->underline_offset_ = std::max(1, scale_round(-face->underline_position, em, upem));
    out->line_thickness_ = std::max(1, scale_round(face->underline_thickness, em, upem));
    out->max_width_ = std::max(1, scale_round(face->max_advance_width, em, upem));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) {
        out->average_width_ = scale_round(os2->xAvgCharWidth, em, upem);
    } else {
        out->average_width_ = std::max(1, em / 2);
    }
    if (key.embolden) {
        // One twenty-fourth of the em, as thick as a bold stem is thicker.
        out->rec_->embolden_strength = std::max<FT_Pos>(32, FT_Pos{em} * 64 / 24);
    }
    return out;
}

FontFace::~FontFace() {
    if (rec_ && rec_->face != nullptr) {
        Library& lib = library();
        std::lock_guard guard(lib.mutex);
        FT_Done_Face(rec_->face);
    }
}

const Glyph& FontFace::glyph(char32_t c) {
    std::unique_ptr<Glyph>* slot;
    if (c < 256) {
        slot = &low_[c];
    } else {
        slot = &high_[c];
    }
    if (!*slot) {
        *slot = std::make_unique<Glyph>();
        render(c, **slot);
    }
    return **slot;
}

void FontFace::drop_glyphs() {
    for (auto& g : low_) {
        g.reset();
    }
    high_.clear();
}

void FontFace::render(char32_t c, Glyph& out) {
    FT_Face face = rec_->face;
    FT_UInt index = FT_Get_Char_Index(face, c);
    bool synthetic = key_.embolden || key_.oblique;
    FT_Int32 flags = synthetic ? (FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) : FT_LOAD_RENDER;
    if (FT_Load_Glyph(face, index, flags) != 0) {
        return;
    }
    FT_GlyphSlot slot = face->glyph;
    int extra_advance = 0;
    if (synthetic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (key_.oblique) {
            // The usual synthetic slant: x += y × 0.2.
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (key_.embolden) {
            FT_Outline_Embolden(&slot->outline, rec_->embolden_strength);
            extra_advance = static_cast<int>((rec_->embolden_strength + 63) >> 6);
        }
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return;
    }
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6) + extra_advance;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) {
        return;
    }
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::memcpy(out.coverage.data() + static_cast<size_t>(y) * out.width, src, out.width);
    }
}

}  // namespace tess::platform::gdi
