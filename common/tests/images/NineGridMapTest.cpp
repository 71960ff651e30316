// The nine-grid drawn from the image's own pixels against the same drawing
// through block transfers (the reference), the alpha blend written where
// the destination lies against the blend through a copy, and the blend
// straight from the image's pixels against the one through the transfers.
#include "common/images/NineGridMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDevice.h"
#include "common/images/AlphaDrawing.h"
#include "common/images/AlphaScratch.h"
#include "common/images/BitmapPixels.h"
#include "common/images/DrawPicture.h"
#include "common/images/PictureDrawContext.h"
#include "common/images/SourceContexts.h"
#include "common/images/Surface32.h"
#include "common/tests/images/ImageFixtures.h"
#include "cpu/CpuDispatch.h"

using namespace tess;
using test::coordinates;
using test::Pixels;

namespace {

constexpr uint32_t kUntouched = 0x00ABCDEF;

uint32_t surface_pixel(COLORREF c) {
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// Grey weights of every level, different at each pixel.
Pixels varied_weights(int width, int height) {
    Pixels weights = Pixels::solid(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            weights.at(x, y) = static_cast<uint32_t>((x * 23 + y * 41) % 256) * 0x010101;
        }
    }
    return weights;
}

struct MapCase {
    const char* what;
    RECT centre;  // P2 and P3; P1 is (0, 0), P4 the image's 12 x 10
    bool stretch;
    int scale;
    SIZE size;
    bool has_map;
};

}  // namespace

TEST(NineGridMap, NamesThePixelsTheBlockTransfersDraw) {
    const MapCase cases[] = {
        {"stretched centre and edges", {3, 2, 9, 7}, true, 1, {31, 23}, true},
        {"tiled centre and edges", {3, 2, 9, 7}, false, 1, {31, 23}, true},
        {"smaller than the image", {3, 2, 9, 7}, true, 1, {8, 6}, true},
        {"borders shrunk to fit, odd excess", {5, 4, 6, 5}, true, 1, {7, 5}, true},
        {"one pixel wide", {3, 2, 9, 7}, true, 1, {1, 23}, true},
        {"one-pixel centre and edges at scale 1", {1, 1, 2, 2}, true, 1, {20, 15}, true},
        {"one-pixel edges tiled at scale 1", {1, 1, 2, 2}, false, 1, {20, 15}, true},
        {"empty centre with room to fill", {4, 4, 4, 4}, true, 1, {20, 15}, false},
        {"empty centre with no room", {4, 4, 4, 4}, true, 1, {8, 8}, true},
        {"scale 2, stretched", {1, 1, 5, 4}, true, 2, {40, 30}, true},
        {"scale 2, one-logical-pixel edges", {1, 1, 2, 2}, true, 2, {40, 30}, false},
    };
    device::TestDevice device;
    test::put_bytes(u"/Skin/grid.bmp", test::bmp24(coordinates(12, 10)));
    for (const MapCase& c : cases) {
        Picture picture(u"/Skin/", u"grid", c.stretch, c.scale);
        const int s = c.scale;
        picture.set_p2({c.centre.left * s, c.centre.top * s});
        picture.set_p3({c.centre.right * s, c.centre.bottom * s});
        ASSERT_TRUE(picture.has_bitmap()) << c.what;
        const int w = c.size.cx, h = c.size.cy;
        const SIZE held = picture.image()->bitmap_size();
        NineGridMap map;
        ASSERT_EQ(nine_grid_map(picture, s, w, h, held.cx, held.cy, map), c.has_map) << c.what;
        if (!c.has_map) {
            continue;
        }
        Surface32 drawn(nullptr, w, h);
        for (int y = 0; y < h; ++y) {
            std::fill(drawn.row(y), drawn.row(y) + w, kUntouched);
        }
        SourceSelection sources(picture.image()->colour, nullptr);
        drawNineGrid(PictureDrawContext(drawn.dc(), sources.colour(), nullptr), picture, s, 0, 0, w,
                     h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t want =
                    surface_pixel(GetPixel(sources.colour(), map.columns[x], map.rows[y]));
                ASSERT_EQ(drawn.row(y)[x] & 0xFFFFFF, want) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(NineGridMap, NoMapForPartsOutsideTheImage) {
    device::TestDevice device;
    test::put_bytes(u"/Skin/small.bmp", test::bmp24(coordinates(6, 6)));
    Picture picture(u"/Skin/", u"small", true, 1);
    picture.set_p2({2, 2});
    picture.set_p3({4, 4});
    picture.set_p4({9, 6});  // three columns past the image
    NineGridMap map;
    EXPECT_FALSE(nine_grid_map(picture, 1, 20, 20, 6, 6, map));
    picture.set_p4({6, 6});
    picture.set_p2({3, 1});
    picture.set_p1({4, 0});  // P2 left of P1: a negative border
    EXPECT_FALSE(nine_grid_map(picture, 1, 20, 20, 6, 6, map));
}

// The alpha blend written into a DIB section where it lies, and the same
// drawing into a bitmap whose pixels are not at hand (copied out, blended
// and copied back), give the same bytes; so do images of 24 and 32 bits.
TEST(DrawPicture, AlphaInPlaceAndThroughACopyAgree) {
    device::TestDevice device;
    const Pixels colour = coordinates(12, 10);
    const Pixels weights = varied_weights(12, 10);
    test::put_bytes(u"/Skin/glass.bmp", test::bmp24(colour));
    test::put_bytes(u"/Skin/glass_8.bmp", test::bmp24(weights));
    test::put_png(u"/Skin/sheet.png", colour);
    test::put_bytes(u"/Skin/sheet_8.bmp", test::bmp24(weights));
    const int w = 37, h = 19;
    for (const char16_t* name : {u"glass", u"sheet"}) {
        for (bool stretch : {true, false}) {
            Picture picture(u"/Skin/", name, stretch, 1);
            picture.set_p2({3, 2});
            picture.set_p3({9, 7});
            ASSERT_TRUE(picture.has_bitmap() && picture.image()->alpha);
            Surface32 in_place(nullptr, 50, 30);
            HDC screen = GetDC(nullptr);
            HBITMAP plain = CreateCompatibleBitmap(screen, 50, 30);
            ReleaseDC(nullptr, screen);
            HDC copied = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(copied, plain);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 50; ++x) {
                    in_place.row(y)[x] = static_cast<uint32_t>(x * 2654435761u + y * 40503u);
                }
            }
            BitBlt(copied, 0, 0, 50, 30, in_place.dc(), 0, 0, SRCCOPY);
            AlphaScratch::instance().forget();
            drawPicture(picture, in_place.dc(), {5, 4}, {w, h});
            AlphaScratch::instance().forget();
            drawPicture(picture, copied, {5, 4}, {w, h});
            Surface32 result(nullptr, 50, 30);
            BitBlt(result.dc(), 0, 0, 50, 30, copied, 0, 0, SRCCOPY);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 50; ++x) {
                    ASSERT_EQ(in_place.row(y)[x], result.row(y)[x])
                        << (name[0] == 'g' ? "24-bit" : "32-bit") << " " << stretch << " at " << x
                        << "," << y;
                }
            }
            SelectObject(copied, old);
            DeleteDC(copied);
            DeleteObject(plain);
        }
    }
}

// An image loaded at scale 2 and enlarged, and the same image drawn twice as
// large and loaded at scale 1, give the same alpha drawing: enlarging is
// doubling every pixel.
TEST(DrawPicture, AlphaOfAnEnlargedImageIsThatOfItsDoubleAtScaleOne) {
    device::TestDevice device;
    const Pixels colour = coordinates(12, 10);
    const Pixels weights = varied_weights(12, 10);
    auto doubled = [](const Pixels& p) {
        Pixels out = Pixels::solid(p.width * 2, p.height * 2, 0);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                out.at(x, y) = p.values[static_cast<size_t>((y / 2) * p.width + x / 2)];
            }
        }
        return out;
    };
    test::put_bytes(u"/Skin/half.bmp", test::bmp24(colour));
    test::put_bytes(u"/Skin/half_8.bmp", test::bmp24(weights));
    test::put_bytes(u"/Skin/whole.bmp", test::bmp24(doubled(colour)));
    test::put_bytes(u"/Skin/whole_8.bmp", test::bmp24(doubled(weights)));
    for (bool stretch : {true, false}) {
        for (SIZE size : {SIZE{37, 19}, SIZE{61, 44}, SIZE{9, 50}}) {
            Picture enlarged(u"/Skin/", u"half", stretch, 2);
            Picture direct(u"/Skin/", u"whole", stretch, 1);
            for (Picture* p : {&enlarged, &direct}) {
                p->set_p2({6, 4});
                p->set_p3({18, 14});
            }
            ASSERT_TRUE(enlarged.has_bitmap() && direct.has_bitmap());
            Surface32 a(nullptr, 70, 60), b(nullptr, 70, 60);
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 70; ++x) {
                    a.row(y)[x] = b.row(y)[x] = static_cast<uint32_t>(x * 2654435761u + y * 40503u);
                }
            }
            drawPicture(enlarged, a.dc(), {3, 2}, size);
            drawPicture(direct, b.dc(), {3, 2}, size);
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 70; ++x) {
                    ASSERT_EQ(a.row(y)[x], b.row(y)[x])
                        << stretch << " " << size.cx << "x" << size.cy << " at " << x << "," << y;
                }
            }
        }
    }
}

// The blend straight from the images' pixels against the blend of the same
// picture drawn through the block transfers, on every variant the machine
// runs: every size up to 17 in both directions (borders that shrink, steps
// that do not fill a row, rows shorter than one step), wider rows, tiles
// and stretches, weights of 0, 255 and between, images of 24 and 32 bits
// (the latter with a fourth byte of its own) and of odd sizes, held as
// loaded or enlarged by the scale of 192 DPI, and areas that start off the
// destination's corner.
TEST(DrawPicture, AlphaFromPixelsGivesTheBytesOfTheTransfers) {
    device::TestDevice device;
    // Weights of every level with rows and columns of full and of no weight.
    auto weights_of = [](int width, int height) {
        Pixels weights = varied_weights(width, height);
        for (int x = 0; x < width; ++x) {
            weights.at(x, 0) = 0;
            weights.at(x, 4) = 0xFFFFFF;
            weights.at(x, 5) = 0xFFFFFF;
        }
        for (int y = 0; y < height; ++y) {
            weights.at(6, y) = 0xFFFFFF;
            weights.at(width - 1, y) = 0;
        }
        return weights;
    };
    Pixels own_alpha = coordinates(12, 10);
    for (uint32_t& p : own_alpha.values) {
        p |= 0x5A000000;
    }
    test::put_bytes(u"/Skin/g24.bmp", test::bmp24(coordinates(12, 10)));
    test::put_bytes(u"/Skin/g24_8.bmp", test::bmp24(weights_of(12, 10)));
    test::put_png(u"/Skin/g32.png", own_alpha);
    test::put_bytes(u"/Skin/g32_8.bmp", test::bmp24(weights_of(12, 10)));
    test::put_bytes(u"/Skin/odd.bmp", test::bmp24(coordinates(13, 11)));
    test::put_bytes(u"/Skin/odd_8.bmp", test::bmp24(weights_of(13, 11)));
    struct Source {
        const char16_t* name;
        const char* what;
    };
    const Source images[] = {
        {u"g24", "24-bit 12 x 10"}, {u"g32", "32-bit 12 x 10"}, {u"odd", "24-bit 13 x 11"}};
    struct Geometry {
        const char* what;
        RECT centre;  // in the pixels of the image as loaded
        // At a scale above 1 a centre one pixel wide is filled from that
        // pixel, which only the transfers draw.
        bool from_pixels_when_enlarged;
    };
    const Geometry geometries[] = {
        {"centre 6 x 5", {3, 2, 9, 7}, true},
        {"one-pixel centre", {1, 1, 2, 2}, false},
        {"wide borders", {5, 4, 7, 6}, true},
        // Steps that span more than eight columns (gathered) beside steps
        // that do not: a shrunk centre, or a tile that starts again.
        {"wide centre", {1, 1, 11, 9}, true},
    };
    std::vector<SIZE> sizes;
    for (int w = 1; w <= 17; ++w) {
        for (int h = 1; h <= 17; h += (w % 4 == 1 ? 1 : 5)) {
            sizes.push_back({w, h});
        }
    }
    for (SIZE s : {SIZE{37, 19}, SIZE{64, 3}, SIZE{61, 44}, SIZE{200, 2}}) {
        sizes.push_back(s);
    }
    tess::cpu::CpuLevel levels[3];
    const int level_count = tess::cpu::supported_cpu_levels(levels);
    auto fill = [](Surface32& s) {
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                s.row(y)[x] = static_cast<uint32_t>(x * 2654435761u + y * 40503u);
            }
        }
    };
    for (int scale : {1, 2}) {
        for (const Source& image : images) {
            for (const Geometry& g : geometries) {
                for (bool stretch : {true, false}) {
                    Picture picture(u"/Skin/", image.name, stretch, scale);
                    picture.set_p2({g.centre.left * scale, g.centre.top * scale});
                    picture.set_p3({g.centre.right * scale, g.centre.bottom * scale});
                    ASSERT_TRUE(picture.has_bitmap() && picture.image()->alpha);
                    const std::string what = std::string(image.what) + " scale " +
                                             std::to_string(scale) + " " + g.what +
                                             (stretch ? " stretched " : " tiled ");
                    // Else the drawing below would compare the transfers
                    // with themselves.
                    const bool from_pixels = scale == 1 || g.from_pixels_when_enlarged;
                    const SIZE held = picture.image()->bitmap_size();
                    NineGridMap map;
                    ASSERT_TRUE(BitmapPixels::of(picture.image()->colour) &&
                                BitmapPixels::of(picture.image()->mask))
                        << what;
                    ASSERT_EQ(nine_grid_map(picture, scale, 40, 30, held.cx, held.cy, map),
                              from_pixels)
                        << what;
                    for (SIZE size : sizes) {
                        Surface32 want(nullptr, size.cx + 5, size.cy + 3);
                        fill(want);
                        AlphaScratch::instance().forget();
                        drawAlphaPictureThroughTransfers(picture, *picture.image(), want.dc(), 3, 2,
                                                         size.cx, size.cy);
                        for (int l = 0; l < level_count; ++l) {
                            const tess::cpu::CpuLevelCap cap(levels[l]);
                            Surface32 got(nullptr, size.cx + 5, size.cy + 3);
                            fill(got);
                            drawPicture(picture, got.dc(), {3, 2}, size);
                            for (int y = 0; y < got.height(); ++y) {
                                for (int x = 0; x < got.width(); ++x) {
                                    ASSERT_EQ(got.row(y)[x], want.row(y)[x])
                                        << what << size.cx << "x" << size.cy << " level "
                                        << int(levels[l]) << " at " << x << "," << y;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// A bottom-up destination (its rows run upwards in memory) is blended where
// it lies, row by row in its own order, with the bytes of the transfers.
TEST(DrawPicture, AlphaIntoABottomUpSectionGivesTheBytesOfTheTransfers) {
    device::TestDevice device;
    test::put_bytes(u"/Skin/up.bmp", test::bmp24(coordinates(12, 10)));
    test::put_bytes(u"/Skin/up_8.bmp", test::bmp24(varied_weights(12, 10)));
    Picture picture(u"/Skin/", u"up", true, 1);
    picture.set_p2({3, 2});
    picture.set_p3({9, 7});
    ASSERT_TRUE(picture.has_bitmap() && picture.image()->alpha);
    const int w = 40, h = 21;
    auto bottom_up = [&](uint32_t*& bits) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = h;  // positive: bottom-up
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        for (int i = 0; bits && i < w * h; ++i) {
            bits[i] = static_cast<uint32_t>(i * 2654435761u);
        }
        return bitmap;
    };
    uint32_t* want_bits = nullptr;
    uint32_t* got_bits = nullptr;
    HBITMAP want = bottom_up(want_bits);
    HBITMAP got = bottom_up(got_bits);
    ASSERT_TRUE(want_bits && got_bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, want);
    AlphaScratch::instance().forget();
    drawAlphaPictureThroughTransfers(picture, *picture.image(), dc, 2, 3, 33, 17);
    SelectObject(dc, got);
    drawPicture(picture, dc, {2, 3}, {33, 17});
    SelectObject(dc, old);
    DeleteDC(dc);
    for (int i = 0; i < w * h; ++i) {
        ASSERT_EQ(got_bits[i], want_bits[i]) << "memory row " << i / w << ", column " << i % w;
    }
    DeleteObject(want);
    DeleteObject(got);
}
