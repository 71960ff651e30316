// A ten-character label drawn with DrawTextW, with the glyph cache warm and
// cold, against bare FreeType loading and rendering the same glyphs from
// the same face at the same size.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <windows.h>

#include "platform/device/GlyphCache.h"

namespace {

// Warm and cold runs draw the label through the same LabelCanvas, a memory DC with a bitmap, font
// and colours already selected, so they differ only in whether the rendered glyphs are dropped
// before each draw. The bare FreeType run shares the label and the height but skips DrawTextW, so
// it only loads and renders glyphs, with no layout or blending into a bitmap.
constexpr char16_t kLabel[] = u"Keyboard 1";  // ten characters
// Negative, so GDI takes it as the em height rather than the cell height; negated, it gives
// FreeType the matching 13 pixels per em.
constexpr LONG kHeight = -13;

// The initialisers run in declaration order, so dc must stay ahead of the bitmap made from it and
// selected into it.
struct LabelCanvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 30);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HFONT font;
    HGDIOBJ old_font;
    LabelCanvas() {
        LOGFONTW lf{};
        lf.lfHeight = kHeight;
        lf.lfWeight = FW_NORMAL;
        const char16_t face[] = u"Tahoma";
        // Copies seven units, the terminating zero included.
        for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i)
            lf.lfFaceName[i] = face[i];
        font = CreateFontIndirectW(&lf);
        old_font = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(53, 72, 97));
    }
    ~LabelCanvas() {
        // The previous objects go back in first, because GDI does not delete a bitmap properly
        // while it is still selected into a DC.
        SelectObject(dc, old_font);
        SelectObject(dc, old_bitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void draw() {
        RECT r{0, 0, 120, 30};
        DrawTextW(dc, kLabel, 10, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
};

void BM_DrawTextWarm(benchmark::State& state) {
    LabelCanvas c;
    // One untimed draw renders the glyphs, so the first timed iteration already finds them.
    c.draw();
    for (auto _ : state) {
        c.draw();
        benchmark::ClobberMemory();
    }
}

void BM_DrawTextCold(benchmark::State& state) {
    LabelCanvas c;
    for (auto _ : state) {
        // Forgetting the glyphs is not part of drawing a label.
        state.PauseTiming();
        tess::platform::drop_rendered_glyphs();
        state.ResumeTiming();
        c.draw();
        benchmark::ClobberMemory();
    }
}

void BM_FreeTypeBare(benchmark::State& state) {
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    if (FT_New_Face(lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) != 0) {
        state.SkipWithError("no DejaVu Sans");
        FT_Done_FreeType(lib);
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, -kHeight);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            FT_Load_Char(face, kLabel[i], FT_LOAD_RENDER);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

}  // namespace

BENCHMARK(BM_DrawTextWarm);
BENCHMARK(BM_DrawTextCold);
BENCHMARK(BM_FreeTypeBare);
