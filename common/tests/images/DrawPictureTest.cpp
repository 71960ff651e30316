/*
 * Draws small pictures onto a blue canvas and checks the pixels that result: nine-grid stretching
 * and tiling, two-colour and alpha masks, clipping and empty input, and also the hit test for
 * transparent points. A test writes BMP files into the device of its Drawing, makes a Picture from
 * them, draws it through the canvas context and reads the canvas rows back. Images from
 * coordinates() carry their own position in their pixels, so the canvas shows which source pixel
 * landed where.
 */
#include "common/images/DrawPicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestDevice.h"
#include "common/images/Surface32.h"
#include "common/tests/images/ImageFixtures.h"

using namespace tess;
using test::coordinates;
using test::Pixels;

namespace {

// Red is 0 here and 0x40 in the coordinates() images, so columns() can tell the background from a
// drawn pixel.
constexpr uint32_t kBackground = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// Drops the fourth byte, which is not part of the colour, so that comparisons do not depend on it.
uint32_t at(const Surface32& s, int x, int y) {
    return s.row(y)[x] & 0xFFFFFF;
}

// The source columns shown along row `y` of the drawing.
std::vector<int> columns(const Surface32& s, int y, int width) {
    std::vector<int> out;
    for (int x = 0; x < width; ++x) {
        uint32_t p = at(s, x, y);
        // The green byte is the source column, so 0x400502 gives 5, and -1 stands for a pixel that
        // is not from the image.
        out.push_back(p >> 16 == 0x40 ? static_cast<int>((p >> 8) & 0xFF) : -1);
    }
    return out;
}

// The device comes before the canvas: members are built in this order and destroyed in reverse, so
// the canvas lives wholly within the life of the device.
struct Drawing {
    device::TestDevice device;
    Surface32 canvas{nullptr, 40, 12};

    Drawing() {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                canvas.row(y)[x] = kBackground;
            }
        }
    }
    // A picture of the image `name` with the given geometry.
    static Picture picture(const char16_t* name, POINT p1, POINT p2, POINT p3, POINT p4,
                           bool stretch, int scale = 1) {
        Picture pic(u"/Skin/", name, stretch, scale);
        // p1 and p4 are the outer corners and p2 and p3 those of the centre, the far ones
        // exclusive: (0, 0), (4, 1), (14, 2), (18, 3) gives border columns 0-3 and 14-17 around a
        // centre of 4-13.
        pic.set_p1(p1);
        pic.set_p2(p2);
        pic.set_p3(p3);
        pic.set_p4(p4);
        return pic;
    }
};

}  // namespace

TEST(DrawPicture, NineGridColumnsForBordersThatFitShrinkAndTile) {
    struct Case {
        const char* name;
        int width;
        bool stretch;
        std::vector<int> columns;
    };
    // In 5 columns the two borders are 3 too wide: the right one loses 2 and keeps 16 and 17, the
    // left one loses 1 and keeps 0 to 2, so the outer columns survive. In 33 columns, 25 are left
    // for the centre.
    const Case cases[] = {
        {"borders 4 + 4 in 6: three each", 6, true, {0, 1, 2, 15, 16, 17}},
        {"in 5: the right one gives the larger half", 5, true, {0, 1, 2, 16, 17}},
        {"centre 10 tiled into 25: 10, 10 and 5", 33, false, {0, 1,  2,  3,  4,  5,  6, 7, 8,
                                                              9, 10, 11, 12, 13, 4,  5, 6, 7,
                                                              8, 9,  10, 11, 12, 13, 4, 5, 6,
                                                              7, 8,  14, 15, 16, 17}},
        {"exact size: one to one",
         18,
         true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    };
    for (const Case& c : cases) {
        Drawing d;
        test::put_bytes(u"/Skin/grid.bmp", test::bmp24(coordinates(18, 3)));
        Picture pic = Drawing::picture(u"grid", {0, 0}, {4, 1}, {14, 2}, {18, 3}, c.stretch);
        drawPicture(pic, d.canvas.dc(), {2, 1}, {c.width, 3});
        // Two columns left of the rectangle, one right of it: untouched.
        std::vector<int> want(2, -1);
        for (int column : c.columns) {
            want.push_back(column);
        }
        want.push_back(-1);
        // Row 2 is the middle row of the rectangle, which covers rows 1 to 3.
        EXPECT_EQ(columns(d.canvas, 2, c.width + 3), want) << c.name;
        EXPECT_EQ(at(d.canvas, 2, 0), kBackground) << c.name;  // above it
    }
}

TEST(DrawPicture, OnePixelEdgesAndCentreAreFilledFromOnePixel) {
    Drawing d;
    test::put_bytes(u"/Skin/dot.bmp", test::bmp24(coordinates(3, 3)));
    Picture pic = Drawing::picture(u"dot", {0, 0}, {1, 1}, {2, 2}, {3, 3}, true);
    drawPicture(pic, d.canvas.dc(), {0, 0}, {7, 5});
    auto source = [](int x, int y) { return 0x400000u | x << 8 | y; };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The first and last positions take the corner pixels, and those between come from
            // source pixel 1.
            int sx = x == 0 ? 0 : x == 6 ? 2 : 1;
            int sy = y == 0 ? 0 : y == 4 ? 2 : 1;
            EXPECT_EQ(at(d.canvas, x, y), source(sx, sy)) << x << "," << y;
        }
    }
    EXPECT_EQ(at(d.canvas, 7, 2), kBackground);
}

TEST(DrawPicture, TwoColourMaskLetsTheDestinationThroughWhereBlack) {
    Drawing d;
    Pixels colour = Pixels::solid(3, 3, 0xFF0000);
    Pixels mask = Pixels::solid(3, 3, kWhite);
    colour.at(0, 0) = kWhite;  // transparent corner: white colour, black mask
    mask.at(0, 0) = 0;
    colour.at(1, 1) = kWhite;  // and the one-pixel centre
    mask.at(1, 1) = 0;
    test::put_bytes(u"/Skin/m.bmp", test::bmp24(colour));
    test::put_bytes(u"/Skin/m_1.bmp", test::bmp24(mask));
    Picture pic = Drawing::picture(u"m", {0, 0}, {1, 1}, {2, 2}, {3, 3}, true);
    const Image* image = pic.image();
    ASSERT_TRUE(image && image->mask);
    ASSERT_FALSE(image->alpha);
    // The centre is 4 by 4 here, from (1, 1) to (4, 4), so (3, 3) lies in the fill from the
    // masked-out pixel. (0, 3) is on the left edge, filled from the opaque source pixel (0, 1).
    drawPicture(pic, d.canvas.dc(), {0, 0}, {6, 6});
    EXPECT_EQ(at(d.canvas, 0, 0), kBackground);
    EXPECT_EQ(at(d.canvas, 3, 3), kBackground);  // masked-out fill draws nothing
    EXPECT_EQ(at(d.canvas, 5, 5), 0xFF0000u);
    EXPECT_EQ(at(d.canvas, 0, 3), 0xFF0000u);
}

TEST(DrawPicture, AlphaZeroKeepsTheDestinationAndFullWeighs255Of256) {
    Drawing d;
    constexpr uint32_t image = 0xF0E0D0;
    Pixels alpha = Pixels::solid(3, 1, 0);
    alpha.at(1, 0) = 0xFFFFFF;
    alpha.at(2, 0) = 0x808080;
    test::put_bytes(u"/Skin/a.bmp", test::bmp24(Pixels::solid(3, 1, image)));
    test::put_bytes(u"/Skin/a_8.bmp", test::bmp24(alpha));
    Picture pic(u"/Skin/", u"a", true, 1);
    const Image* loaded = pic.image();
    ASSERT_TRUE(loaded && loaded->alpha);
    drawPicture(pic, d.canvas.dc(), {1, 1}, {3, 1});
    // The expected blend of each channel, truncated. At weight 128 red is 240 * 128 / 256 = 120
    // and blue is (208 * 128 + 255 * 128) / 256 = 231.
    auto mix = [](uint32_t b, uint32_t a, uint32_t w) {
        uint32_t out = 0;
        for (int shift : {0, 8, 16}) {
            uint32_t cb = (b >> shift) & 0xFF, ca = (a >> shift) & 0xFF;
            out |= ((cb * w + ca * (256 - w)) >> 8) << shift;
        }
        return out;
    };
    EXPECT_EQ(at(d.canvas, 1, 1), kBackground);
    EXPECT_EQ(at(d.canvas, 2, 1), mix(image, kBackground, 255));
    EXPECT_EQ(at(d.canvas, 3, 1), mix(image, kBackground, 128));
    EXPECT_EQ(at(d.canvas, 0, 1), kBackground);
    EXPECT_EQ(at(d.canvas, 4, 1), kBackground);
}

TEST(DrawPicture, EveryPathKeepsToTheCanvasClip) {
    // c has no mask, c1 a two-colour one and c8 an alpha one, so all three kinds of image go
    // through the same clip.
    for (const char16_t* name : {u"c", u"c1", u"c8"}) {
        Drawing d;
        test::put_bytes(u"/Skin/c.bmp", test::bmp24(Pixels::solid(4, 4, 0xFF0000)));
        test::put_bytes(u"/Skin/c1.bmp", test::bmp24(Pixels::solid(4, 4, 0xFF0000)));
        test::put_bytes(u"/Skin/c1_1.bmp", test::bmp24(Pixels::solid(4, 4, kWhite)));
        test::put_bytes(u"/Skin/c8.bmp", test::bmp24(Pixels::solid(4, 4, 0xFF0000)));
        test::put_bytes(u"/Skin/c8_8.bmp", test::bmp24(Pixels::solid(4, 4, kWhite)));
        Picture pic(u"/Skin/", name, true, 1);
        ClipCanvas canvas(d.canvas.dc(), {0, 0}, {40, 12});
        // The clip (3, 2)-(7, 5) lies inside the drawn rectangle (1, 1)-(11, 9) on all four sides,
        // so a side that is not cut shows.
        canvas.pushClip({3, 2}, {4, 3});
        drawPicture(pic, canvas, {1, 1}, {10, 8});
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 14; ++x) {
                bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
                // Full alpha weighs 255 of 256: red is 255 * 255 / 256 = 254, or 0xFE, and the
                // background's blue comes to 255 / 256 = 0.
                uint32_t want = inside ? (std::u16string_view(name) == u"c8" ? 0xFE0000 : 0xFF0000)
                                       : kBackground;
                ASSERT_EQ(at(d.canvas, x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(DrawPicture, NothingWithoutABitmapOrForAnEmptyRectangle) {
    Drawing d;
    test::put_bytes(u"/Skin/s.bmp", test::bmp24(Pixels::solid(2, 2, 0xFF0000)));
    Picture pic(u"/Skin/", u"s", true, 1);
    // Zero width, negative height, a picture without an image and a file that is not there must
    // all leave the canvas as it is.
    drawPicture(pic, d.canvas.dc(), {0, 0}, {0, 5});
    drawPicture(pic, d.canvas.dc(), {0, 0}, {5, -1});
    drawPicture(Picture(), d.canvas.dc(), {0, 0}, {5, 5});
    drawPicture(Picture(u"/Skin/", u"missing", true, 1), d.canvas.dc(), {0, 0}, {5, 5});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            ASSERT_EQ(at(d.canvas, x, y), kBackground);
        }
    }
}

TEST(IsTransparent, BothSidesOfEveryEdge) {
    Drawing d;
    Pixels mask = Pixels::solid(18, 3, kWhite);
    mask.at(4, 1) = 0;  // the first centre pixel is transparent
    test::put_bytes(u"/Skin/t.bmp", test::bmp24(coordinates(18, 3)));
    test::put_bytes(u"/Skin/t_1.bmp", test::bmp24(mask));
    test::put_bytes(u"/Skin/n.bmp", test::bmp24(coordinates(18, 3)));
    Picture masked = Drawing::picture(u"t", {0, 0}, {4, 1}, {14, 2}, {18, 3}, false);
    Picture plain = Drawing::picture(u"n", {0, 0}, {4, 1}, {14, 2}, {18, 3}, false);
    // Columns 10-13 and 36-39 are the borders, as are rows 10 and 19. Points outside count as
    // transparent, and so do those in column 40 and row 20, since right and bottom are exclusive.
    const RECT rect{10, 10, 40, 20};
    struct Case {
        POINT p;
        // The answers wanted for the two pictures. `plain` has no mask file, so its points inside
        // the rectangle are solid even where `masked` lets through.
        bool masked, plain;
    };
    const Case cases[] = {
        {{9, 15}, true, true},    {{10, 15}, false, false},
        {{39, 15}, false, false}, {{40, 15}, true, true},
        {{20, 9}, true, true},    {{20, 10}, false, false},
        {{20, 19}, false, false}, {{20, 20}, true, true},
        {{14, 11}, true, false},  // source (4, 1)
        {{24, 11}, true, false},  // tiled: 14 + 10 -> source (4, 1) again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTransparent(masked, d.canvas.dc(), rect, c.p), c.masked)
            << c.p.x << "," << c.p.y;
        EXPECT_EQ(isTransparent(plain, d.canvas.dc(), rect, c.p), c.plain) << c.p.x << "," << c.p.y;
    }
    // Without an image even a point inside the rectangle is transparent.
    EXPECT_TRUE(isTransparent(Picture(), d.canvas.dc(), rect, {20, 15}));
}
