/*
 * Draws through window contexts onto the test device's screen and reads the screen's own pixels
 * back, so clipping and the shift from client to screen coordinates are checked independently of
 * the context. Further tests cover writing the screen as a PNG and the state of a new device's
 * screen. A TestDevice is set up before the current screen is asked for.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "Screen.h"
#include "TestDevice.h"
#include "gdi/WindowDC.h"

using tess::device::Screen;
using tess::platform::gdi::close_window_dc;
using tess::platform::gdi::open_window_dc;

TEST(WindowDc, DrawsInClientCoordinatesOnlyWhereTheWindowIsVisible) {
    tess::device::TestDevice device;
    auto screen = Screen::current();
    ASSERT_EQ(screen->width(), 240);
    ASSERT_EQ(screen->height(), 320);
    // A client area at (10, 200), 100 × 50, with a topmost window over its
    // middle (40..70 on the screen, full height): two visible pieces.
    std::vector<RECT> visible{{10, 200, 40, 250}, {70, 200, 110, 250}};
    // The origin and the visible pieces are in screen coordinates; everything drawn through the
    // context is relative to the origin.
    HDC dc = open_window_dc(nullptr, POINT{10, 200}, visible);
    ASSERT_NE(dc, nullptr);
    RECT client{0, 0, 100, 50};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // On the screen this spans -40 to 510 across and 150 to 700 down, so only the clipping can
    // keep the fill inside the two pieces.
    RECT huge{-50, -50, 500, 500};
    FillRect(dc, &huge, red);
    // First and last pixels of both pieces; right and bottom edges are exclusive, so 39 and 249
    // are the last ones painted.
    for (POINT p : std::initializer_list<POINT>{{10, 200}, {39, 249}, {70, 200}, {109, 249}})
        EXPECT_EQ(screen->pixel(p.x, p.y), 0x00FF0000u) << p.x << "," << p.y;
    // Both ends of the covered gap, then one pixel beyond each outer side.
    for (POINT p : std::initializer_list<POINT>{
             {40, 200}, {69, 249}, {9, 200}, {110, 200}, {10, 199}, {10, 250}})
        EXPECT_EQ(screen->pixel(p.x, p.y), 0u) << p.x << "," << p.y;
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 40, 0), CLR_INVALID);  // under the topmost window
    RECT box;
    GetClipBox(dc, &box);
    // The clip box spans both pieces and the gap between them: 10 to 110 on the screen is 0 to 100
    // here.
    EXPECT_EQ(box.left, client.left);
    EXPECT_EQ(box.right, client.right);

    // Reading back from the screen into a bitmap (what the lens does).
    HDC mem = CreateCompatibleDC(dc);
    // Made from the window's context: a new memory context holds a monochrome bitmap, and one
    // compatible with that would lose the colours.
    HBITMAP saved = CreateCompatibleBitmap(dc, 4, 1);
    HGDIOBJ old = SelectObject(mem, saved);
    // Client columns 28 to 31 are screen columns 38 to 41. The first two were painted red; the
    // last two lie in the gap and are still black.
    BitBlt(mem, 0, 0, 4, 1, dc, 28, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 3, 0), RGB(0, 0, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(saved);

    EXPECT_FALSE(DeleteDC(dc));  // window contexts are released, not deleted
    close_window_dc(dc);
    // Once closed, the handle must no longer draw.
    EXPECT_FALSE(FillRect(dc, &client, red));
    DeleteObject(red);
}

TEST(WindowDc, ScreenshotsArePngFiles) {
    tess::device::TestDevice device;
    auto screen = Screen::current();
    screen->clear(0x00102030u);
    auto file = device.root() / "shot.png";
    ASSERT_TRUE(screen->screenshot(file));
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    ASSERT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(sig, png, 8), 0);
    EXPECT_FALSE(Screen::save_bitmap(nullptr, file));
}

TEST(WindowDc, EachDeviceStartsWithABlackScreen) {
    {
        // The inner block ends this device before the second one starts, so white pixels could
        // only come from state left behind.
        tess::device::TestDevice first;
        Screen::current()->clear(0x00FFFFFFu);
    }
    tess::device::TestDevice second;
    EXPECT_EQ(Screen::current()->pixel(0, 0), 0u);
}
