/*
 * Draws into small in-memory bitmaps through the GDI calls and compares the resulting pixels with
 * values worked out independently in the test. The tests cover raster operations, clipping,
 * stretching, overlapping copies, extreme coordinates and the memory layouts of DIB sections. A
 * Canvas supplies a device context together with direct access to its pixels, so a test can draw
 * through one and check through the other. Tests share nothing but two colour constants and a case
 * type, and can run in any order. Where a brush, pen, font or bitmap is selected, the old object
 * is selected back before the new one is deleted, because GDI does not delete a selected object
 * properly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GdiTestSupport.h"
#include "cpu/CpuDispatch.h"

using tess::test::Canvas;

namespace {

// The two colours meet in every pairing of source and destination bits. In the red byte, 0xF0
// against 0x3C has the pairs 1/0, 1/1, 0/1 and 0/0, so operations that differ in any pairing give
// different results; SRCERASE, for one, gives 0xC0 there.
constexpr uint32_t kSrc = 0x00F0A05Au;
constexpr uint32_t kDst = 0x003C66C3u;

// `expected` is the full 32-bit pixel, including the top byte that holds no colour.
struct RopCase {
    const char* name;
    DWORD rop;
    uint32_t expected;
};

}  // namespace

// Inverting operations are expected to flip the top byte as well: ~kSrc is 0xFF0F5FA5. WHITENESS,
// however, is expected as 0x00FFFFFF, with that byte clear.
TEST(Blit, RasterOperationsCombineSourceDestinationAndBrush) {
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, kSrc},
        {"SRCPAINT", SRCPAINT, kSrc | kDst},
        {"SRCAND", SRCAND, kSrc & kDst},
        {"SRCINVERT", SRCINVERT, kSrc ^ kDst},
        {"SRCERASE", SRCERASE, kSrc & ~kDst},
        {"NOTSRCCOPY", NOTSRCCOPY, ~kSrc},
        {"MERGEPAINT", MERGEPAINT, ~kSrc | kDst},
        {"DSTINVERT", DSTINVERT, ~kDst},
        {"BLACKNESS", BLACKNESS, 0u},
        {"WHITENESS", WHITENESS, 0x00FFFFFFu},
        {"PATCOPY", PATCOPY, 0x00112233u},
        {"PATINVERT", PATINVERT, 0x00112233u ^ kDst},
        {"MERGECOPY", MERGECOPY, kSrc & 0x00112233u},
    };
    for (const RopCase& c : cases) {
        // New canvases for each case, since every transfer overwrites part of the destination.
        Canvas src(4, 3, false, kSrc), dst(4, 3, false, kDst);
        HBRUSH brush = CreateSolidBrush(RGB(0x11, 0x22, 0x33));
        HGDIOBJ old = SelectObject(dst.dc, brush);
        // The transfer covers just (1,1) and (2,1). The checks on the pixels to the left, to the
        // right and above catch one that writes outside its rectangle.
        ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 2, 1, src.dc, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dst.at(1, 1), c.expected) << c.name;
        EXPECT_EQ(dst.at(2, 1), c.expected) << c.name;
        EXPECT_EQ(dst.at(0, 1), kDst) << c.name;
        EXPECT_EQ(dst.at(3, 1), kDst) << c.name;
        EXPECT_EQ(dst.at(1, 0), kDst) << c.name;
        SelectObject(dst.dc, old);
        DeleteObject(brush);
    }
}

// Rows long enough for the vector body of every kernel variant and a tail,
// with every pixel different, run at each instruction-set level the
// machine has: each variant gives the operation's bytes.
TEST(Blit, EveryKernelVariantCombinesEveryPixelOfARow) {
    // Every pixel has its own value here, so a case holds a function to compute the result instead
    // of one constant. The lambdas capture nothing and so convert to plain function pointers.
    struct Case {
        const char* name;
        DWORD rop;
        uint32_t (*expected)(uint32_t s, uint32_t d, uint32_t p);
    };
    const Case cases[] = {
        {"SRCPAINT", SRCPAINT, [](uint32_t s, uint32_t d, uint32_t) { return s | d; }},
        {"SRCAND", SRCAND, [](uint32_t s, uint32_t d, uint32_t) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](uint32_t s, uint32_t d, uint32_t) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](uint32_t s, uint32_t d, uint32_t) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t s, uint32_t, uint32_t) { return ~s; }},
        {"MERGEPAINT", MERGEPAINT, [](uint32_t s, uint32_t d, uint32_t) { return ~s | d; }},
        {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t d, uint32_t) { return ~d; }},
        {"PATINVERT", PATINVERT, [](uint32_t, uint32_t d, uint32_t p) { return p ^ d; }},
        {"MERGECOPY", MERGECOPY, [](uint32_t s, uint32_t, uint32_t p) { return s & p; }},
    };
    constexpr uint32_t kPattern = 0x00112233u;
    // The transfer covers kW - 2 = 43 pixels, starting at pixel 1. That is 5 × 8 + 3 or 2 × 16 +
    // 11, so whole vectors of either width still leave a tail.
    constexpr int kW = 45;
    tess::cpu::CpuLevel levels[3];
    const int level_count = tess::cpu::supported_cpu_levels(levels);
    for (int l = 0; l < level_count; ++l) {
        // The cap object lives for one turn of the loop, so all the cases below run under this
        // level before the next is tried.
        const tess::cpu::CpuLevelCap cap(levels[l]);
        for (const Case& c : cases) {
            Canvas src(kW, 1), dst(kW, 1);
            std::vector<uint32_t> before(kW);
            for (int i = 0; i < kW; ++i) {
                // Multiplying by an odd number modulo 2^32 maps different inputs to different
                // results, so no two source pixels are equal, and the same holds for the
                // destination. A kernel that mixes up its lanes therefore shows. The destination
                // is saved in `before`, as the transfer overwrites it; pixel 1, for example,
                // starts as 0xF891F891.
                src.bits[i] = uint32_t(i) * 2654435761u;
                dst.bits[i] = before[i] = uint32_t(i) * 40503u * 65537u + 0x5A5A5A5Au;
            }
            HBRUSH brush = CreateSolidBrush(RGB(0x11, 0x22, 0x33));  // the pixel 0x00112233
            HGDIOBJ old = SelectObject(dst.dc, brush);
            ASSERT_TRUE(BitBlt(dst.dc, 1, 0, kW - 2, 1, src.dc, 1, 0, c.rop)) << c.name;
            for (int i = 0; i < kW; ++i) {
                // Pixels 0 and 44 lie just outside the transfer and must keep their old value.
                const bool inside = i >= 1 && i < kW - 1;
                EXPECT_EQ(dst.bits[i],
                          inside ? c.expected(src.bits[i], before[i], kPattern) : before[i])
                    << c.name << " at " << i << ", level " << int(levels[l]);
            }
            SelectObject(dst.dc, old);
            DeleteObject(brush);
        }
    }
}

// Failure has to come back as a return value: the deleted context is tried as source, as
// destination, for reading a pixel and for a second deletion, and SelectObject gets a handle value
// that no call here returned.
TEST(Blit, UnknownRasterOperationAndStaleHandlesFail) {
    Canvas a(2, 2), b(2, 2);
    EXPECT_FALSE(BitBlt(a.dc, 0, 0, 2, 2, b.dc, 0, 0, 0x00123456));
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    EXPECT_FALSE(BitBlt(a.dc, 0, 0, 2, 2, gone, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(gone, 0, 0, 2, 2, a.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(gone, 0, 0), CLR_INVALID);
    EXPECT_FALSE(DeleteDC(gone));
    EXPECT_FALSE(SelectObject(a.dc, reinterpret_cast<HGDIOBJ>(0x1234)));
}

// With the source origin at (-1,-1), source pixel (0,0) lands on (1,1), so the 2 × 2 source covers
// x and y from 1 to 2. Destination pixels whose source lies outside the bitmap, such as (3,3)
// reading (2,2), are left alone.
TEST(Blit, SourceOutsideItsBitmapLeavesTheDestination) {
    Canvas src(2, 2, false, kSrc), dst(4, 4, false, kDst);
    BitBlt(dst.dc, 0, 0, 4, 4, src.dc, -1, -1, SRCCOPY);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(dst.at(x, y), inside ? kSrc : kDst) << x << "," << y;
        }
    }
}

TEST(Blit, BottomUpSectionsStoreTheBottomRowFirst) {
    Canvas up(3, 2, true), down(3, 2, false);
    SetPixel(up.dc, 0, 0, RGB(255, 0, 0));  // top-left of the picture
    SetPixel(up.dc, 2, 1, RGB(0, 0, 255));  // bottom-right
    // Rows are three pixels wide, so index 3 starts the second memory row and index 2 ends the
    // first. A COLORREF has red in its low byte while a pixel has it in bits 16 to 23, hence
    // 0x00FF0000 for RGB(255, 0, 0).
    EXPECT_EQ(up.bits[3], 0x00FF0000u);     // second memory row = top row
    EXPECT_EQ(up.bits[2], 0x000000FFu);     // first memory row = bottom row
    // Copying goes by picture position and not by memory order: in the top-down copy the same two
    // pixels sit at index 0 and at 1 × 3 + 2 = 5.
    BitBlt(down.dc, 0, 0, 3, 2, up.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(down.bits[0], 0x00FF0000u);
    EXPECT_EQ(down.bits[5], 0x000000FFu);
    EXPECT_EQ(GetPixel(down.dc, 0, 0), RGB(255, 0, 0));

    DIBSECTION ds{};
    // The size passed selects the structure GetObject fills, and the return value is the number of
    // bytes written. The positive biHeight marks the section as bottom-up.
    ASSERT_EQ(GetObject(up.bitmap, sizeof(ds), &ds), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(ds.dsBm.bmBits, up.bits);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(ds.dsBmih.biHeight, 2);
    BITMAP bm{};
    ASSERT_EQ(GetObject(up.bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmBitsPixel, 32);
}

TEST(Blit, TwentyFourBitSectionsKeepThreeBytesAndPaddedRows) {
    BITMAPINFO info{};
    // A positive height makes this section bottom-up too, so the picture's top row starts at byte
    // 12.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    SetPixel(dc, 1, 0, RGB(0x10, 0x20, 0x30));  // top row: second memory row
    const auto* bytes = static_cast<const uint8_t*>(p);
    // Pixel 1 starts three bytes into its row and is stored blue, green, red, the reverse of the
    // order of the RGB arguments.
    EXPECT_EQ(bytes[12 + 3], 0x30);  // 3 × 3 bytes padded to 12
    EXPECT_EQ(bytes[12 + 4], 0x20);
    EXPECT_EQ(bytes[12 + 5], 0x10);
    Canvas dst(3, 2);
    BitBlt(dst.dc, 0, 0, 3, 2, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.at(1, 0), 0x00102030u);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
}

TEST(Blit, OverlappingCopiesOnOneSurfaceReadTheSourceWhole) {
    // The moves go both ways along each axis and along two diagonals, because a copy in one fixed
    // order fails in only some directions: moving by (1,0) from left to right would read x = 3
    // after it had been overwritten. The last two moves also push part of the block past the edge
    // of the bitmap.
    const POINT moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -1}};
    for (bool bottom_up : {false, true}) {
        for (POINT m : moves) {
            Canvas c(8, 8, bottom_up);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    c.at(x, y) = static_cast<uint32_t>(y * 8 + x);
            std::vector<uint32_t> before(c.bits, c.bits + 64);
            // Looks up the picture's pixel (x, y) as it was before the copy; in a bottom-up
            // section picture row y is memory row 7 - y.
            auto old = [&](int x, int y) { return before[(bottom_up ? 7 - y : y) * 8 + x]; };
            BitBlt(c.dc, 2 + m.x, 2 + m.y, 4, 4, c.dc, 2, 2, SRCCOPY);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    int sx = x - m.x, sy = y - m.y;
                    // `moved` marks the 4 × 4 block at its new place. For the move (2,3), pixel
                    // (4,5) lies inside and must hold what was at (2,2), the value 18.
                    bool moved = x >= 2 + m.x && x < 6 + m.x && y >= 2 + m.y && y < 6 + m.y;
                    uint32_t want = moved ? old(sx, sy) : old(x, y);
                    ASSERT_EQ(c.at(x, y), want) << m.x << "," << m.y << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Blit, StretchDoublesEveryPixelAndHalvesBySampling) {
    Canvas src(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            src.at(x, y) = static_cast<uint32_t>(10 * y + x + 1);
    Canvas big(6, 4);
    // At a factor of two, each source pixel fills a 2 × 2 block: (5,3) in the result comes from
    // (2,1).
    ASSERT_TRUE(StretchBlt(big.dc, 0, 0, 6, 4, src.dc, 0, 0, 3, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.at(x, y), src.at(x / 2, y / 2)) << x << "," << y;

    Canvas small(3, 2);
    // Each 2 × 2 block holds a single colour, so halving must return the source exactly, whichever
    // pixel of the block is sampled.
    ASSERT_TRUE(StretchBlt(small.dc, 0, 0, 3, 2, big.dc, 0, 0, 6, 4, SRCCOPY));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(small.at(x, y), src.at(x, y));

    // A one-pixel source stretched over a clipped area fills only the clip.
    Canvas fill(5, 5, false, 7);
    IntersectClipRect(fill.dc, 1, 1, 4, 3);
    // The source pixel (2,1) has the value 10 + 2 + 1 = 13. SRCPAINT combines it with the 7
    // already there, so pixels in the clip become 15.
    StretchBlt(fill.dc, 0, 0, 5, 5, src.dc, 2, 1, 1, 1, SRCPAINT);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(fill.at(x, y), inside ? (7u | 13u) : 7u) << x << "," << y;
        }
}

TEST(Blit, ClipRegionsIntersectAndResetAndAnEmptyClipDrawsNothing) {
    Canvas c(6, 6);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 6, 6};
    HRGN region = CreateRectRgn(1, 1, 5, 5);
    // The region covers 1 to 4 on both axes, as right and bottom edges are exclusive. Intersecting
    // it with (2, 0, 6, 4) leaves x from 2 to 4 and y from 1 to 3.
    EXPECT_EQ(SelectClipRgn(c.dc, region), SIMPLEREGION);
    DeleteObject(region);  // the context keeps its own copy
    EXPECT_EQ(IntersectClipRect(c.dc, 2, 0, 6, 4), SIMPLEREGION);
    FillRect(c.dc, &all, white);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
            EXPECT_EQ(c.at(x, y), inside ? 0x00FFFFFFu : 0u) << x << "," << y;
        }
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 4);

    // The clip ends at y = 4, so a rectangle starting at y = 5 leaves nothing of it. An empty clip
    // must block all drawing and not count as having no clip; SetPixel reports this with
    // CLR_INVALID.
    EXPECT_EQ(IntersectClipRect(c.dc, 0, 5, 6, 6), NULLREGION);
    Canvas src(6, 6, false, 0x00ABCDEFu);
    BitBlt(c.dc, 0, 0, 6, 6, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(SetPixel(c.dc, 0, 5, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(c.at(0, 5), 0u);
    EXPECT_EQ(c.at(3, 2), 0x00FFFFFFu);

    // A null region removes the clip altogether, so the same transfer now reaches (0,5).
    EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
    BitBlt(c.dc, 0, 0, 6, 6, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.at(0, 5), 0x00ABCDEFu);
}

TEST(Blit, ExtremeCoordinatesNeitherOverflowNorHang) {
    // Adding a size of `big` to a position of `big` exceeds a 32-bit int, so edges computed as
    // position plus size would wrap around.
    const int big = 0x7FFFFFF0, small = -0x7FFFFFF0;
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The greatest possible int as width puts the same strain on whatever the line drawing adds
    // for the pen.
    HPEN pen = CreatePen(PS_SOLID, 0x7FFFFFFF, RGB(4, 5, 6));
    for (int v : {big, small}) {
        Canvas src(4, 4, false, kSrc), dst(4, 4, false, kDst);
        BitBlt(dst.dc, v, v, big, big, src.dc, v, small, SRCCOPY);
        StretchBlt(dst.dc, v, 0, big, 4, src.dc, small, 0, big / 2, 4, SRCPAINT);
        StretchBlt(dst.dc, v, v, big, big, src.dc, 0, 0, 3, 3, SRCCOPY);
        RECT r{v, v, big, big};
        FillRect(dst.dc, &r, brush);
        SetPixel(dst.dc, v, v, RGB(7, 8, 9));
        RECT text{v, v, big, big};
        DrawTextW(dst.dc, u"x", 1, &text, DT_SINGLELINE | DT_CENTER | DT_WORDBREAK);
        MoveToEx(dst.dc, v, v, nullptr);
        HGDIOBJ old = SelectObject(dst.dc, pen);
        LineTo(dst.dc, v, v / 2);
        SelectObject(dst.dc, old);
        // Pixels are compared only for the positive turn. With `small`, the FillRect rectangle
        // runs from far left of the bitmap to far right of it and so paints it; that turn checks
        // only that the calls come back.
        if (v == big) {  // everything lay beyond the bitmap
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(dst.at(x, y), kDst) << x << "," << y;
        }
    }
    DeleteObject(brush);
    DeleteObject(pen);
}

// Every layout of section shows the same picture for the same drawing:
// 32-bit top-down is the reference for bottom-up and for 24-bit memory.
TEST(Blit, EverySectionLayoutShowsTheSamePicture) {
    struct Layout {
        int bits;
        bool bottom_up;
    };
    // Runs one fixed series of fills, transfers, lines and text on a section of the given layout
    // and returns the picture read by GetPixel. Reading by position leaves out row order and pixel
    // size, so results of different layouts can be compared directly. The width of 37 gives 24-bit
    // rows of 111 bytes, which are padded to 112.
    auto draw = [](Layout layout) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER),
                          37,
                          layout.bottom_up ? 23 : -23,
                          1,
                          static_cast<WORD>(layout.bits),
                          BI_RGB,
                          0,
                          0,
                          0,
                          0,
                          0};
        void* p = nullptr;
        HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        Canvas pattern(5, 4);
        // From i = 16 on the product carries into the top byte (16 gives 0x01020300), for which a
        // 24-bit section has no room.
        for (int i = 0; i < 20; ++i)
            pattern.bits[i] = 0x00102030u * static_cast<uint32_t>(i);
        HBRUSH brush = CreateSolidBrush(RGB(200, 30, 90));
        RECT r{2, 3, 30, 12};
        FillRect(dc, &r, brush);
        BitBlt(dc, 20, 1, 5, 4, pattern.dc, 0, 0, SRCPAINT);
        StretchBlt(dc, 0, 12, 15, 11, pattern.dc, 1, 1, 4, 3, SRCCOPY);
        BitBlt(dc, 3, 4, 20, 10, dc, 1, 2, SRCCOPY);  // overlapping, on itself
        MoveToEx(dc, 0, 22, nullptr);
        LineTo(dc, 36, 0);
        LOGFONTW lf{};
        lf.lfHeight = -12;
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old_font = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(250, 250, 0));
        RECT t{0, 0, 37, 23};
        DrawTextW(dc, u"Ag", -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        std::vector<COLORREF> picture;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                picture.push_back(GetPixel(dc, x, y));
        SelectObject(dc, old_font);
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteObject(brush);
        DeleteDC(dc);
        DeleteObject(bm);
        return picture;
    };
    std::vector<COLORREF> reference = draw({32, false});
    EXPECT_EQ(draw({32, true}), reference);
    EXPECT_EQ(draw({24, false}), reference);
    EXPECT_EQ(draw({24, true}), reference);
}

// Narrow sections keep the device's memory layout: what a program writes
// through the pixel pointer is what a block transfer reads, and drawing into
// them stores the nearest colour they can hold.
TEST(Blit, NarrowSectionsReadAndWriteTheDeviceLayout) {
    // `stride` is the row size rounded up to four bytes: three 1-bit pixels need one byte and take
    // 4, three 16-bit pixels need 6 and take 8.
    struct Case {
        WORD bits;
        DWORD compression;
        std::vector<DWORD> table;      // colour table or masks after the header
        std::vector<uint8_t> top_row;  // memory of the picture's top row (bottom-up: last)
        uint32_t want[3];              // 0x00RRGGBB of the top row's three pixels
        LONG stride;
    };
    // Narrow pixels are packed from the high bits down: 0xA0 starts with the bits 1, 0, 1, and the
    // bytes 0x12 0x00 hold the indices 1, 2, 0. 16-bit pixels are little-endian, so 0x00 0x7C is
    // 0x7C00, full red with five bits per channel. The masks of the BI_BITFIELDS case give green
    // six bits, which makes full red 0xF800.
    const Case cases[] = {
        {1, BI_RGB, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0}, {0xFFFFFF, 0, 0xFFFFFF}, 4},
        {4, BI_RGB, {0x000000, 0xFF0000, 0x00FF00}, {0x12, 0x00, 0, 0}, {0xFF0000, 0x00FF00, 0}, 4},
        {8, BI_RGB, {0x000000, 0x123456, 0xABCDEF}, {2, 1, 0, 0}, {0xABCDEF, 0x123456, 0}, 4},
        {16,
         BI_RGB,
         {},
         {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0},
         {0xFF0000, 0x00FF00, 0x0000FF},
         8},
        {16,
         BI_BITFIELDS,
         {0xF800, 0x07E0, 0x001F},
         {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0},
         {0xFF0000, 0x00FF00, 0x0000FF},
         8},
    };
    for (const Case& c : cases) {
        // The buffer has zeroed room for a full table of 256 colours, because an 8-bit section
        // without a stated colour count has that many entries, while the case lists only three.
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 4);
        BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 3, 2, 1, c.bits, c.compression, 0, 0, 0, 0, 0};
        std::memcpy(info.data(), &h, sizeof h);
        if (!c.table.empty()) {
            std::memcpy(info.data() + sizeof h, c.table.data(), c.table.size() * 4);
        }
        void* p = nullptr;
        HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                      DIB_RGB_COLORS, &p, nullptr, 0);
        ASSERT_NE(bm, nullptr) << c.bits;
        DIBSECTION ds{};
        GetObject(bm, sizeof ds, &ds);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride) << c.bits;
        EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bits);
        auto* bytes = static_cast<uint8_t*>(p);
        // In a bottom-up section of two rows the picture's top row is the second in memory, one
        // stride in.
        std::memcpy(bytes + c.stride, c.top_row.data(), c.top_row.size());  // bottom-up
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        Canvas out(3, 2);
        BitBlt(out.dc, 0, 0, 3, 2, dc, 0, 0, SRCCOPY);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(out.at(x, 0), c.want[x]) << c.bits << " x=" << x;
        // Drawing stores the nearest colour the layout holds.
        SetPixel(dc, 0, 1, RGB(250, 2, 2));
        COLORREF back = GetPixel(dc, 0, 1);
        // With five bits, 250 becomes 31 and reads back as 255, while 2 becomes 0. Of the colour
        // tables only the 4-bit one has pure red as entry 1, the nearest to (250, 2, 2); the 1-bit
        // and 8-bit cases are not checked here.
        if (c.bits >= 16) {
            EXPECT_EQ(back, RGB(255, 0, 0)) << c.bits;
        } else if (c.table.size() > 1 && c.table[1] == 0xFF0000) {
            EXPECT_EQ(back, RGB(255, 0, 0)) << c.bits;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bm);
    }
}
