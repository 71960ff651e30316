/*
 * Checks font creation, text measuring and text drawing through the GDI calls. Drawing tests
 * render onto an in-memory canvas and then examine its pixels, mostly through the bounding box of
 * the ink, so they depend on positions and not on exact glyph shapes. Measuring tests compare
 * results with each other or with the font's metrics. A font is selected into a context before
 * use, and the old object is put back before the font is deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GdiTestSupport.h"
#include "Screen.h"
#include "gdi/Font.h"

using tess::test::Canvas;

namespace {

// The caller owns the font and must delete it. The structure starts zeroed and at most LF_FACESIZE
// - 1 characters are copied, so the face name stays terminated even when it is cut.
HFONT make_font(LONG height, const std::u16string& face = u"Tahoma", LONG weight = FW_NORMAL) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

// Width in pixels of the text on one line, in the font now selected into `dc`. A failed call is
// reported as a test failure, but the test goes on.
int width_of(HDC dc, const std::u16string& text) {
    SIZE s{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s));
    return s.cx;
}

// Bounding box of the pixels that differ from `background`.
RECT ink(Canvas& c, uint32_t background) {
    // Starts inside out, so a canvas without ink returns left > right and callers can detect it.
    // Right and bottom are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
    RECT r{c.width, c.height, -1, -1};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) != background) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

// A canvas with a font selected for as long as the object lives, set to draw white text and leave
// the background alone. `canvas` is declared first because the constructor body needs its context
// and it must outlive the clean-up in the destructor.
struct Scope {
    Canvas canvas;
    HFONT font;
    HGDIOBJ old;
    Scope(int w, int h, LONG height) : canvas(w, h), font(make_font(height)) {
        old = SelectObject(canvas.dc, font);
        SetBkMode(canvas.dc, TRANSPARENT);
        SetTextColor(canvas.dc, RGB(255, 255, 255));
    }
    ~Scope() {
        // A font must not be deleted while a context has it selected. The canvas is a member, so
        // its context still exists here.
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
};

}  // namespace

TEST(Text, UnknownFacesFallBackAndHeightsFollowTheSignRule) {
    for (const char16_t* face : {u"Tahoma", u"No Such Face 12", u""}) {
        HFONT f = make_font(-27, face);
        // The face name is narrowed character by character for the message, which is enough for
        // these plain ASCII names.
        ASSERT_NE(f, nullptr) << std::string(face, face + std::char_traits<char16_t>::length(face));
        Canvas c(1, 1);
        HGDIOBJ old = SelectObject(c.dc, f);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
        // The internal leading is the part of the cell above the character height, so taking it
        // off must give back the 27 that was asked for.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 27);  // negative: the character height
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        SelectObject(c.dc, old);
        DeleteObject(f);
    }
    HFONT cell = make_font(20);  // positive: the cell height
    Canvas c(1, 1);
    HGDIOBJ old = SelectObject(c.dc, cell);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.dc, &tm);
    // One pixel of tolerance, as the scaled font need not hit the requested cell height exactly.
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    LOGFONTW back{};
    // Reads back the description the font was made from. The height is the requested 20, whatever
    // the metrics above came to.
    EXPECT_EQ(GetObject(cell, sizeof(back), &back), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(back.lfHeight, 20);
    EXPECT_EQ(back.lfFaceName[0], u'T');
    SelectObject(c.dc, old);
    DeleteObject(cell);
}

TEST(Text, EqualFontsShareOneFaceAndItsGlyphs) {
    HFONT a = make_font(-13), b = make_font(-13), bold = make_font(-13, u"Tahoma", FW_BOLD);
    auto& table = tess::platform::HandleTable::instance();
    using tess::platform::gdi::Font;
    // `a` and `b` come from separate calls with equal descriptions and must lead to the same face;
    // a different weight alone must lead to another.
    EXPECT_EQ(table.get<Font>(a)->face, table.get<Font>(b)->face);
    EXPECT_NE(table.get<Font>(a)->face, table.get<Font>(bold)->face);
    Canvas c(1, 1);
    HGDIOBJ old = SelectObject(c.dc, a);
    int normal = width_of(c.dc, u"Keyboard");
    SelectObject(c.dc, bold);
    EXPECT_GT(width_of(c.dc, u"Keyboard"), normal);
    SelectObject(c.dc, old);
    for (HFONT f : {a, b, bold})
        DeleteObject(f);
}

TEST(Text, WidthsAddUpAndCalcRectMeasuresLines) {
    Scope s(10, 10, -16);
    HDC dc = s.canvas.dc;
    // Holds only if each character advances by its own width, with no kerning between the pair.
    EXPECT_EQ(width_of(dc, u"ab"), width_of(dc, u"a") + width_of(dc, u"b"));
    EXPECT_GT(width_of(dc, u"WW"), width_of(dc, u"ii"));
    EXPECT_EQ(width_of(dc, u""), 0);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);

    struct Case {
        const char16_t* text;
        UINT format;
        LONG box_width;
        // With 0 the width is not compared at all.
        LONG want_width;  // -1: the extent of the whole text
        int lines;
    };
    // A carriage return with its line feed counts as one break, so the fourth case has three
    // lines. DT_SINGLELINE turns the two lines of "one\ntwo" into one, and only DT_WORDBREAK lets
    // the box width split the text.
    const Case cases[] = {
        {u"Settings", DT_SINGLELINE, 1, -1, 1},
        {u"Settings", DT_VCENTER | DT_NOPREFIX, 1, -1, 1},
        {u"one\ntwo", 0, 1, 0, 2},
        {u"one\r\ntwo\nthree", 0, 1, 0, 3},
        {u"one\ntwo", DT_SINGLELINE, 1, 0, 1},
        {u"one two three", DT_WORDBREAK, 60, 0, 3},
        {u"&File", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // The box is one pixel high and, except for the wrapping case, one wide, so the size found
        // afterwards must come from the measuring. The corner away from zero shows that left and
        // top stay put.
        RECT r{5, 7, 5 + c.box_width, 8};
        int h = DrawTextW(dc, c.text, -1, &r, c.format | DT_CALCRECT);
        // The height is a whole number of cells, with no extra space between lines: three lines
        // give 3 × tmHeight.
        EXPECT_EQ(h, c.lines * tm.tmHeight) << std::u16string(c.text).size();
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.top, 7);
        EXPECT_EQ(r.bottom - r.top, h);
        if (c.want_width == -1) {
            EXPECT_EQ(r.right - r.left, width_of(dc, std::u16string(c.text)));
        }
    }
    // Left stays 0, so `right` is the width itself. Each call overwrites it, which lets one
    // rectangle serve all the measurements.
    RECT r{0, 0, 1, 1};
    DrawTextW(dc, u"&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, width_of(dc, u"File"));
    // With DT_NOPREFIX the ampersand is an ordinary character and adds its width; in the call
    // before, it only marked the next letter.
    DrawTextW(dc, u"&File", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right, width_of(dc, u"&File"));
    DrawTextW(dc, u"one\ntwo", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, width_of(dc, u"onetwo"));  // line breaks do not show on one line
    RECT wrapped{0, 0, 60, 1};
    DrawTextW(dc, u"one two three", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_LE(wrapped.right, 60);
    RECT empty{3, 4, 9, 9};
    // Nothing to measure: the height is 0 and the right edge keeps its 9.
    EXPECT_EQ(DrawTextW(dc, u"", 0, &empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty.right, 9);
}

TEST(Text, AlignmentPlacesTheInkInTheBox) {
    struct Case {
        UINT format;
        int where_x;  // -1 left, 0 centre, 1 right
        int where_y;
    };
    const Case cases[] = {
        {DT_LEFT | DT_TOP, -1, -1},  {DT_CENTER | DT_VCENTER, 0, 0}, {DT_RIGHT | DT_BOTTOM, 1, 1},
        {DT_CENTER | DT_TOP, 0, -1}, {DT_RIGHT | DT_VCENTER, 1, 0},  {DT_LEFT | DT_BOTTOM, -1, 1},
    };
    // 80 × 40 with a margin of 10 on every side of the canvas, so ink that strays outside the box
    // is still seen.
    const RECT box{10, 10, 90, 50};
    for (const Case& c : cases) {
        Scope s(100, 60, -16);
        RECT r = box;
        DrawTextW(s.canvas.dc, u"HH", -1, &r, c.format | DT_SINGLELINE);
        RECT k = ink(s.canvas, 0);
        // Fails for a blank canvas, whose empty bounds would make the gaps below meaningless.
        ASSERT_LT(k.left, k.right);
        EXPECT_GE(k.left, box.left);
        EXPECT_LE(k.right, box.right);
        // Free space on each side of the ink. Ink 20 wide and centred in the 80 of the box would
        // leave 30 and 30.
        int left_gap = k.left - box.left, right_gap = box.right - k.right;
        int top_gap = k.top - box.top, bottom_gap = box.bottom - k.bottom;
        if (c.where_x == -1) {
            EXPECT_LE(left_gap, 2);
        }
        if (c.where_x == 1) {
            EXPECT_LE(right_gap, 2);
        }
        if (c.where_x == 0) {
            EXPECT_NEAR(left_gap, right_gap, 2);
        }
        // The cell holds the descent below the ink of "H".
        if (c.where_y == -1) {
            EXPECT_LE(top_gap, 6);
        }
        if (c.where_y == 1) {
            EXPECT_LE(bottom_gap, 6);
        }
        if (c.where_y == 0) {
            EXPECT_NEAR(top_gap, bottom_gap, 5);
        }
        // The gaps add up to 40 minus the ink height, so the ink is under 25 high. Ink that filled
        // the box would pass several alignment checks wherever it was placed.
        EXPECT_GT(top_gap + bottom_gap, 15);
    }
}

TEST(Text, GlyphsAreAntiAliasedClippedAndBackedWhenOpaque) {
    Scope s(60, 30, -20);
    HDC dc = s.canvas.dc;
    RECT r{0, 0, 20, 30};
    // Four wide letters at this size need far more than 20 pixels, so the clipping has something
    // to cut.
    DrawTextW(dc, u"OOOO", -1, &r, DT_SINGLELINE | DT_LEFT | DT_TOP);
    RECT k = ink(s.canvas, 0);
    EXPECT_LE(k.right, 20);  // cut at the formatting rectangle
    bool partial = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x) {
            uint32_t p = s.canvas.at(x, y);
            // Neither black nor full white: a pixel the glyph covers in part.
            partial |= p != 0 && p != 0x00FFFFFFu;
        }
    EXPECT_TRUE(partial);

    Scope o(60, 30, -20);
    SetBkMode(o.canvas.dc, OPAQUE);
    // A COLORREF has blue in its high byte, 0x00FF0000, while the canvas has it in the low byte,
    // hence 0x000000FF below.
    SetBkColor(o.canvas.dc, RGB(0, 0, 255));
    r = RECT{0, 0, 60, 30};
    DrawTextW(o.canvas.dc, u"i", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(o.canvas.at(0, 0), 0x000000FFu);  // the cell's background
    EXPECT_EQ(o.canvas.at(59, 0), 0u);          // beyond the text's width
}

TEST(Text, EndEllipsisFitsTheBox) {
    Scope s(200, 30, -14);
    HDC dc = s.canvas.dc;
    RECT r{0, 0, 50, 30};
    // DT_NOCLIP rules out clipping as the reason the ink ends by 50: the text itself must have
    // been shortened. The lower bound of 25 shows that it was not cut to almost nothing.
    DrawTextW(dc, u"A rather long label", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    RECT k = ink(s.canvas, 0);
    EXPECT_LE(k.right, 50);
    EXPECT_GT(k.right, 25);
}

// A scene of three sizes and alignments, styles, wrapping, the end ellipsis
// and a prefixed letter, written as a PNG for a person to look at:
// build/screenshots/text_scene.png.
TEST(Text, SceneScreenshot) {
    Canvas c(240, 200, true, 0x00F0F0F0u);
    // A dark band behind the one line drawn in white, which would hardly show on the light
    // background.
    HBRUSH panel = CreateSolidBrush(RGB(53, 72, 97));
    RECT band{0, 80, 240, 120};
    FillRect(c.dc, &band, panel);
    SetBkMode(c.dc, TRANSPARENT);
    struct Line {
        LONG height;
        LONG weight;
        BYTE italic, underline;
        UINT format;
        COLORREF colour;
        const char16_t* text;
        RECT box;
    };
    const UINT one = DT_VCENTER | DT_SINGLELINE;
    // The negative heights are point sizes at 96 dots per inch: 8 pt is 8 × 96 / 72 = 10.7,
    // rounded to 11, and 12 pt is exactly 16.
    const Line lines[] = {
        {-11,
         FW_NORMAL,
         0,
         0,
         DT_LEFT | one,
         RGB(0, 0, 0),
         u"Left, 8 pt: quick brown fox",
         {4, 2, 236, 22}},
        {-16, FW_NORMAL, 0, 0, DT_CENTER | one, RGB(160, 0, 0), u"Centre, 12 pt", {4, 24, 236, 50}},
        {-27, FW_NORMAL, 0, 0, DT_RIGHT | one, RGB(0, 90, 0), u"Right 20", {4, 50, 236, 80}},
        {-20,
         FW_NORMAL,
         0,
         0,
         DT_CENTER | one,
         RGB(255, 255, 255),
         u"q w e r t y \u00e4 \u00df \u2190",
         {0, 80, 240, 120}},
        {-13, FW_BOLD, 0, 0, DT_LEFT | one, RGB(0, 0, 0), u"Bold &File", {4, 122, 96, 140}},
        {-13,
         FW_NORMAL,
         1,
         1,
         DT_RIGHT | one | DT_NOPREFIX,
         RGB(0, 0, 160),
         u"Italic & underlined",
         {96, 122, 236, 140}},
        {-11,
         FW_NORMAL,
         0,
         0,
         DT_LEFT | DT_WORDBREAK,
         RGB(0, 0, 0),
         u"Wrapped at spaces: this sentence does not fit on one line of the box.",
         {4, 142, 160, 198}},
        {-11,
         FW_NORMAL,
         0,
         0,
         DT_LEFT | one | DT_END_ELLIPSIS,
         RGB(120, 0, 120),
         u"An ellipsis cuts this",
         {164, 142, 236, 160}},
    };
    for (const Line& l : lines) {
        LOGFONTW lf{};
        lf.lfHeight = l.height;
        lf.lfWeight = l.weight;
        lf.lfItalic = l.italic;
        lf.lfUnderline = l.underline;
        std::u16string(u"Tahoma").copy(lf.lfFaceName, LF_FACESIZE - 1);
        HFONT f = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(c.dc, f);
        SetTextColor(c.dc, l.colour);
        // DrawTextW takes a rectangle it may change, and the table is constant.
        RECT r = l.box;
        DrawTextW(c.dc, l.text, -1, &r, l.format);
        SelectObject(c.dc, old);
        DeleteObject(f);
    }
    DeleteObject(panel);
    auto dir = std::filesystem::path(TESS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    // Only the saving is checked by the test; how the scene looks is left to the viewer.
    EXPECT_TRUE(tess::device::Screen::save_bitmap(c.bitmap, dir / "text_scene.png"));
}
