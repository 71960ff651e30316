/*
 * Checks text measuring and drawing, nested clips and the bitmap selector, mostly by drawing into
 * memory bitmaps and reading the pixels back. Surface supplies the context and its bits, and
 * render() turns one drawing into a vector of pixels, so that two ways of drawing can be compared
 * for equality. Expected widths are measured with the same font, not written as numbers. The
 * TestDevice is made ahead of the fonts, surfaces and contexts that use it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "common/log/Gluck.h"
#include "TestDevice.h"
#include "common/fonts/ClipCanvas.h"
#include "common/fonts/HDCSelector.h"
#include "common/fonts/TextDrawing.h"

using namespace tess;

namespace {

// A 32-bit top-down section in its own memory context.
struct Surface {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    // The bitmap the context came with. It has to go back before `bitmap` is deleted, because GDI
    // does not delete a bitmap that is still selected.
    HGDIOBJ old;
    uint32_t* bits = nullptr;
    int width, height;
    Surface(int w, int h) : width(w), height(h) {
        BITMAPINFO info{};
        // The negative height puts the top row first in memory, and 32-bit rows need no padding,
        // so pixel (x, y) is bits[y * width + x].
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        old = SelectObject(dc, bitmap);
    }
    ~Surface() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<uint32_t> pixels() const { return {bits, bits + width * height}; }
    // One past the rightmost column with a non-zero pixel, or 0 when nothing is drawn: ink in
    // column 69 gives 70.
    int inked_right() const {
        int right = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (bits[y * width + x] != 0)
                    right = std::max(right, x + 1);
        return right;
    }
};

FontRef label_font() {
    FontDesc d;
    d.size = 10;
    d.scale = 1;
    d.face = u"Tahoma";
    return FontRef(d);
}

// The surface is 40 columns wider than the box, so text that runs past the right of the box shows
// up in the comparison too. The default codes mean left and vertically centred.
std::vector<uint32_t> render(const FontRef& font, const std::u16string& text, SIZE box,
                             bool ellipsis, int h = 0, int v = 1) {
    Surface s(box.cx + 40, box.cy);
    ClipCanvas canvas(s.dc, POINT{0, 0}, SIZE{s.width, s.height});
    if (ellipsis) {
        drawTextEllipsis(font, canvas, RGB(255, 255, 255), text, POINT{0, 0}, box, h, v);
    } else {
        drawText(font, canvas, RGB(255, 255, 255), text, POINT{0, 0}, box, h, v);
    }
    return s.pixels();
}

}  // namespace

TEST(TextDrawing, AlignmentCodesMapToFormatFlags) {
    EXPECT_EQ(alignment_format(0, 0), static_cast<UINT>(DT_LEFT | DT_TOP));
    EXPECT_EQ(alignment_format(1, 1), static_cast<UINT>(DT_CENTER | DT_VCENTER));
    EXPECT_EQ(alignment_format(2, 2), static_cast<UINT>(DT_RIGHT | DT_BOTTOM));
    // DT_CENTER is 1 and DT_BOTTOM is 8.
    EXPECT_EQ(alignment_format(1, 2), 9u);
}

TEST(TextDrawing, MeasuringAddsWidthsAndGivesTheLineHeight) {
    device::TestDevice device;
    FontRef font = label_font();
    SIZE ab = measureText(font, u"ab");
    EXPECT_EQ(ab.cx, measureText(font, u"a").cx + measureText(font, u"b").cx);
    EXPECT_GT(ab.cy, 10);
    EXPECT_EQ(measureText(font, u"one\ntwo").cy, 2 * ab.cy);
    SIZE empty = measureText(font, u"");
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(measureText(FontRef(), u"ab").cx, 0);
    EXPECT_EQ(measureText(FontRef(), u"ab").cy, 0);
}

TEST(TextDrawing, DrawsInTheTextColourOnATransparentBackgroundAndRestoresTheContext) {
    device::TestDevice device;
    FontRef font = label_font();
    Surface s(80, 20);
    SetTextColor(s.dc, RGB(1, 2, 3));
    SetBkMode(s.dc, OPAQUE);
    ClipCanvas canvas(s.dc, POINT{0, 0}, SIZE{80, 20});
    drawText(font, canvas, RGB(255, 0, 0), u"Hi", POINT{10, 0}, SIZE{60, 20}, 2, 1);
    EXPECT_EQ(GetTextColor(s.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(s.dc), OPAQUE);
    EXPECT_NE(GetCurrentObject(s.dc, OBJ_FONT), font.handle());
    bool red = false;
    for (uint32_t p : s.pixels()) {
        EXPECT_EQ(p & 0x0000FFFFu, 0u);  // only red, and no background fill
        red |= p == 0x00FF0000u;
    }
    EXPECT_TRUE(red);
    EXPECT_GE(s.inked_right(), 66);  // right-aligned in a box ending at 70
    EXPECT_LE(s.inked_right(), 70);
    // Nothing is checked afterwards: with an empty font reference the call has only to return.
    drawText(FontRef(), canvas, RGB(0, 0, 255), u"Hi", POINT{0, 0}, SIZE{60, 20}, 0, 0);
}

TEST(TextDrawing, EllipsisKeepsTextThatFitsAndCutsToTheLongestPrefixThatLeavesRoom) {
    device::TestDevice device;
    FontRef font = label_font();
    const std::u16string text = u"Layout keys";
    SIZE exact{measureText(font, text).cx, 20};
    EXPECT_EQ(render(font, text, exact, true), render(font, text, exact, false));

    SIZE narrow{measureText(font, u"Layout k").cx, 20};
    int dots = measureText(font, u"\u2026").cx;
    size_t keep = 0;
    // The comparison is strict: a prefix that exactly fills the box together with the dots counts
    // as too long.
    while (keep < text.size() &&
           measureText(font, text.substr(0, keep + 1)).cx + dots < narrow.cx) {
        ++keep;
    }
    ASSERT_GT(keep, 0u);
    ASSERT_LT(keep, text.size());
    EXPECT_EQ(render(font, text, narrow, true),
              render(font, text.substr(0, keep) + u"\u2026", narrow, false));
}

TEST(ClipCanvas, NestedClipsIntersectAndAnEmptyOneDrawsNothing) {
    device::TestDevice device;
    Surface s(20, 20);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 20, 20};
    ClipCanvas canvas(s.dc, POINT{2, 2}, SIZE{16, 16});
    // Clips are given in surface coordinates, not relative to the clip around them: (10, 0)-(30,
    // 5) within (2, 2)-(18, 18) leaves (10, 2)-(18, 5).
    canvas.pushClip(POINT{10, 0}, SIZE{20, 5});
    EXPECT_EQ(canvas.clip().left, 10);
    EXPECT_EQ(canvas.clip().top, 2);
    EXPECT_EQ(canvas.clip().right, 18);
    EXPECT_EQ(canvas.clip().bottom, 5);
    // Left and top are the larger of the two values, 10 and 10. Right would be 4 and bottom 5, and
    // both are raised to 10.
    canvas.pushClip(POINT{0, 10}, SIZE{4, 4});  // outside: empty at the clipped top-left
    EXPECT_EQ(canvas.clip().left, 10);
    EXPECT_EQ(canvas.clip().right, 10);
    EXPECT_EQ(canvas.clip().top, 10);
    EXPECT_EQ(canvas.clip().bottom, 10);
    // FillRect goes straight to the context, so this shows that the clip is set there and not just
    // kept in the canvas.
    FillRect(s.dc, &all, white);
    EXPECT_EQ(s.inked_right(), 0);
    canvas.popClip();
    FillRect(s.dc, &all, white);
    EXPECT_EQ(s.bits[2 * 20 + 10], 0x00FFFFFFu);
    EXPECT_EQ(s.bits[2 * 20 + 9], 0u);
    EXPECT_EQ(s.bits[5 * 20 + 10], 0u);
    canvas.popClip();
    canvas.popClip();  // the first rectangle stays
    EXPECT_EQ(canvas.clip().left, 2);
    FillRect(s.dc, &all, white);
    // Right and bottom are exclusive, so (17, 17) is the last pixel inside (2, 2)-(18, 18).
    EXPECT_EQ(s.bits[17 * 20 + 17], 0x00FFFFFFu);
    EXPECT_EQ(s.bits[18 * 20 + 18], 0u);
}

TEST(HDCSelector, SelectsForOnePassAndPutsThePreviousObjectBack) {
    device::TestDevice device;
    HDC screen = GetDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen, 4, 4);
    {
        HDCSelector sel(screen, bm);
        ASSERT_NE(sel.dc(), nullptr);
        EXPECT_EQ(GetCurrentObject(sel.dc(), OBJ_BITMAP), bm);
        EXPECT_FALSE(DeleteObject(bm));  // still selected
    }
    // Deleting works once the selector is gone, so it has let go of the bitmap and left its
    // deletion to the caller.
    EXPECT_TRUE(DeleteObject(bm));
    HDCSelector none(screen, nullptr);
    EXPECT_EQ(none.dc(), nullptr);
    ReleaseDC(nullptr, screen);
}

TEST(HDCSelectorDeathTest, ABitmapThatCannotBeSelectedEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 3 would mean that the second selector came back, and it fails the test. The
    // objects are made inside the statement, so they exist in the child process and not in the
    // test itself.
    EXPECT_EXIT(
        {
            device::TestDevice device;
            HDC screen = GetDC(nullptr);
            HBITMAP bm = CreateCompatibleBitmap(screen, 4, 4);
            HDCSelector first(screen, bm);
            HDCSelector second(screen, bm);  // a bitmap lives in one context at a time
            std::exit(3);
        },
        testing::ExitedWithCode(tess::kGluckExitCode), "");
}
