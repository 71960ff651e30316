/*
 * Checks the rules for GDI objects and contexts: selection, deletion, descriptions, device
 * capabilities and line drawing. SelectObject returns the object it replaces, and the tests keep
 * that value to put it back later. That order matters for bitmaps, which cannot be deleted while a
 * context holds them.
 */
#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "TestDevice.h"

using tess::test::Canvas;

TEST(GdiObjects, ABitmapLivesInOneContextAndCannotBeDeletedThere) {
    HDC screen_like = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen_like, 4, 4);
    HDC a = CreateCompatibleDC(screen_like), b = CreateCompatibleDC(screen_like);
    // The replaced bitmap is kept because selecting it back into the context is what releases bm.
    HGDIOBJ old = SelectObject(a, bm);
    ASSERT_NE(old, nullptr);
    // A bitmap belongs to one context at a time, so b is refused until a lets go of it.
    EXPECT_EQ(SelectObject(b, bm), nullptr);
    EXPECT_FALSE(DeleteObject(bm));
    EXPECT_EQ(SelectObject(a, old), bm);
    EXPECT_NE(SelectObject(b, bm), nullptr);
    DeleteDC(b);  // deleting the context frees the bitmap again
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(bm));
    // After deletion the old handle is dead for selecting and describing as well, not just for a
    // second delete.
    EXPECT_EQ(SelectObject(a, bm), nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObject(bm, sizeof(info), &info), 0);
    DeleteDC(a);
    DeleteDC(screen_like);
}

TEST(GdiObjects, DescriptionsOfBitmapsPensBrushesAndStockObjects) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP ddb = CreateCompatibleBitmap(dc, 5, 3);
    BITMAP bm{};
    ASSERT_EQ(GetObject(ddb, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A compatible bitmap does not expose its pixel memory, so the pointer is null.
    EXPECT_EQ(bm.bmBits, nullptr);

    // The highest bit is the leftmost pixel: 0xA0 is 1010 0000, so row 0 reads 1, 0, 1, and 0x40
    // gives row 1 as 0, 1, 0. Set bits come out white. Each row takes two bytes, so row 1 starts
    // at the third.
    const BYTE mono_bits[] = {0xA0, 0, 0x40, 0};  // rows padded to 16 bits
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, mono_bits);
    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    GetObject(mono, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // mono has to leave the context here, or its deletion at the end would fail.
    SelectObject(dc, old);

    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObject(pen, sizeof(lp), &lp), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success but does nothing, so the brush is still a brush
    // afterwards.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetObjectType(black), static_cast<DWORD>(OBJ_BRUSH));
    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(ddb), static_cast<HGDIOBJ>(mono), static_cast<HGDIOBJ>(pen)}) {
        EXPECT_TRUE(DeleteObject(o));
    }
    DeleteDC(dc);
}

TEST(GdiObjects, DeviceCapsComeFromTheDeviceSettings) {
    for (int dpi : {96, 192}) {
        tess::device::SettingsOverrides o;
        o.dpi = dpi;
        o.screen_width = dpi == 96 ? 240 : 480;
        o.screen_height = dpi == 96 ? 320 : 640;
        // The device is set up before the context, so that the capabilities reflect this round's
        // settings.
        tess::device::TestDevice device(o);
        HDC dc = CreateCompatibleDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), dpi);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), dpi);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), *o.screen_width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), *o.screen_height);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        DeleteDC(dc);
    }
}

TEST(GdiObjects, LinesLeaveOutTheirLastPointAndPolylinesCloseCleanly) {
    Canvas c(6, 5);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(c.dc, pen);
    // Each segment leaves out its end pixel and the next one starts by drawing it. The last
    // segment ends at 1,1, which the first has already drawn, so repeating the start point closes
    // the frame without a gap.
    const POINT frame[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 1}};
    ASSERT_TRUE(Polyline(c.dc, frame, 5));
    const char* want[] = {
        "......", ".####.", ".#..#.", ".####.", "......",
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(c.at(x, y), want[y][x] == '#' ? 0x00FFFFFFu : 0u) << x << "," << y;

    Canvas d(4, 1);
    // Unlike a bitmap, the same pen can be selected in two contexts at once.
    SelectObject(d.dc, pen);
    MoveToEx(d.dc, 0, 0, nullptr);
    LineTo(d.dc, 3, 0);
    EXPECT_EQ(d.at(2, 0), 0x00FFFFFFu);
    EXPECT_EQ(d.at(3, 0), 0u);
    // MoveToEx hands back the previous position: LineTo moved it to 3 although it left that pixel
    // unpainted.
    POINT at{};
    MoveToEx(d.dc, 0, 0, &at);
    EXPECT_EQ(at.x, 3);
    // The pen is taken out of both contexts before it is deleted; a stock pen does for d, whose
    // earlier pen was not kept.
    SelectObject(d.dc, GetStockObject(BLACK_PEN));
    SelectObject(c.dc, old);
    DeleteObject(pen);
}
