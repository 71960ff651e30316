/*
 * Checks how images are found, decoded, masked, enlarged, cached and logged. Tests write small
 * files or stored archives into a fresh device, load them by a key of place, name and scale, and
 * tell from colour, size or raw bytes which file was used and what became of it. loadImage and
 * construct_image hand their bitmaps to the caller, so the tests call destroy() on them, while a
 * Picture shares its image through ImageCache. LoggingDevice is for the tests that also read the
 * log, and has to set up paths and registry before anything is logged.
 */
#include "common/images/ImageLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestDevice.h"
#include "common/images/BitmapPixels.h"
#include "common/images/ImageCache.h"
#include "common/images/Picture.h"
#include "common/images/RawBitmapReader.h"
#include "common/images/Surface32.h"
#include "common/log/Log.h"
#include "common/paths/AppPaths.h"
#include "common/archive/ArchiveReader.h"
#include "common/tests/images/ImageFixtures.h"

using namespace tess;
using test::Pixels;

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kGrey = 0x808080;

// The colour at (x, y) of a bitmap, 0x00RRGGBB.
uint32_t pixel(HBITMAP bitmap, int x, int y) {
    // The bitmap must not be selected elsewhere while this runs, as it can be in one context at a
    // time.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    // A COLORREF has red in its lowest byte, the reverse of the 0x00RRGGBB used here: pure red
    // comes as 0x0000FF and leaves as 0xFF0000.
    return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

BITMAP info(HBITMAP bitmap) {
    // Zeroed, so that a handle GetObjectW does not accept gives zero sizes and not stray values.
    BITMAP b{};
    GetObjectW(bitmap, sizeof(b), &b);
    return b;
}

}  // namespace

TEST(FindBitmap, SearchOrderAcrossArchiveAndFolder) {
    // Each case lays out files; the colour of what loads tells which won.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> archive;  // entries
        std::vector<std::pair<std::u16string, uint32_t>> files;    // bmp bytes under any name
        std::vector<std::u16string> pngs;                          // green PNGs
        bool has_bitmap;
        // Looked at only when has_bitmap is true, so the cases that load nothing leave it 0.
        uint32_t colour;
    };
    // BMP bytes are stored under .gif and .jpg names as well and still load, so the extension sets
    // the search order while the contents decide the format.
    auto bmp = [](uint32_t c) { return test::bmp24(Pixels::solid(2, 2, c)); };
    const Case cases[] = {
        {"archive gif before archive bmp",
         {{"i.bmp", bmp(kBlue)}, {"i.gif", bmp(kRed)}},
         {},
         {},
         true,
         kRed},
        {"archive before folder", {{"i.bmp", bmp(kBlue)}}, {}, {u"/Skin/i.png"}, true, kBlue},
        {"png before bmp in a folder",
         {},
         {{u"/Skin/i.bmp", kBlue}},
         {u"/Skin/i.png"},
         true,
         kGreen},
        {"folder bmp before gif before jpg",
         {},
         {{u"/Skin/i.gif", kRed}, {u"/Skin/i.bmp", kBlue}},
         {},
         true,
         kBlue},
        {"folder gif before jpg",
         {},
         {{u"/Skin/i.jpg", kBlue}, {u"/Skin/i.gif", kRed}},
         {},
         true,
         kRed},
        {"folder jpg last", {}, {{u"/Skin/i.jpg", kGrey}}, {}, true, kGrey},
        {"names are matched in any case", {{"I.BMP", bmp(kBlue)}}, {}, {}, true, kBlue},
        {"a damaged archive entry ends the search",
         {{"i.gif", "GIF89a broken"}},
         {},
         {u"/Skin/i.png"},
         false,
         0},
        {"a damaged folder file passes on", {}, {{u"/Skin/i.gif", kRed}}, {}, true, kRed},
        {"nothing", {}, {}, {}, false, 0},
    };
    for (const Case& c : cases) {
        // A new device per case, so that files of one case cannot answer the search of the next.
        device::TestDevice device;
        // Written for the folder cases too, then without entries: the search has to get past an
        // archive that holds nothing and go on to the folder around it.
        test::put_bytes(u"/Skin/skin.zip", test::zip_stored(c.archive));
        for (const auto& [path, colour] : c.files) {
            test::put_bytes(path, bmp(colour));
        }
        // Tied to the text of the case name. If the two drift apart, the damaged BMP is not
        // written and the case passes on the GIF alone. The BMP comes before the GIF in the
        // search, so it is met first.
        if (std::string(c.name) == "a damaged folder file passes on") {
            test::put_bytes(u"/Skin/i.bmp", "BM damaged");
        }
        for (const auto& path : c.pngs) {
            test::put_png(path, Pixels::solid(2, 2, kGreen));
        }
        Image image = loadImage({u"/Skin/skin.zip", u"i", 1}, u"i");
        EXPECT_EQ(image.has_bitmap(), c.has_bitmap) << c.name;
        if (image.has_bitmap()) {
            EXPECT_EQ(pixel(image.colour, 1, 1), c.colour) << c.name;
            EXPECT_EQ(image.width, 2) << c.name;
        }
        image.destroy();
    }
}

TEST(LoadImage, MasksTwoColourBeforeAlpha) {
    struct Case {
        const char* name;
        bool two_colour, alpha;
        bool want_mask, want_alpha;
    };
    // An alpha image also wants a mask: the weights are held in the `mask` bitmap, and the `alpha`
    // flag tells them from a two-colour mask.
    const Case cases[] = {
        {"no mask", false, false, false, false},
        {"two-colour", true, false, true, false},
        {"alpha", false, true, true, true},
        {"both: two-colour wins", true, true, true, false},
    };
    for (const Case& c : cases) {
        device::TestDevice device;
        test::put_bytes(u"/Skin/bg.bmp", test::bmp24(Pixels::solid(3, 2, kRed)));
        if (c.two_colour) {
            test::put_bytes(u"/Skin/bg_1.bmp", test::bmp24(Pixels::solid(3, 2, 0xFFFFFF)));
        }
        if (c.alpha) {
            test::put_bytes(u"/Skin/bg_8.bmp", test::bmp24(Pixels::solid(3, 2, kGrey)));
        }
        Image image = loadImage({u"/Skin/", u"bg", 1}, u"bg");
        ASSERT_TRUE(image.has_bitmap()) << c.name;
        EXPECT_EQ(image.mask != nullptr, c.want_mask) << c.name;
        EXPECT_EQ(image.alpha, c.want_alpha) << c.name;
        if (c.want_alpha) {
            EXPECT_EQ(info(image.mask).bmBitsPixel, 24) << c.name;
        }
        image.destroy();
    }
}

TEST(ImageConstruction, ScaleVariantIsUsedAsItIsElseTheImageIsEnlarged) {
    device::TestDevice device;
    Pixels small = Pixels::solid(3, 2, kRed);
    small.at(0, 0) = kBlue;
    // 5 by 7 is not twice 3 by 2, so the size alone shows that button_x2 was taken as it is,
    // neither built from button.bmp nor enlarged again to 10 by 14.
    test::put_bytes(
        u"/Skin/skin.zip",
        test::zip_stored({{"button_x2.bmp", test::bmp24(Pixels::solid(5, 7, kGreen))},
                          {"button.bmp", test::bmp24(small)},
                          {"plain.bmp", test::bmp24(small)},
                          {"plain_1.bmp", test::bmp24(Pixels::solid(3, 2, 0xFFFFFF))}}));
    Image variant = construct_image({u"/Skin/skin.zip", u"button", 2});
    ASSERT_TRUE(variant.has_bitmap());
    EXPECT_EQ(info(variant.colour).bmWidth, 5);
    EXPECT_EQ(variant.width, 5);
    EXPECT_EQ(variant.height, 7);
    EXPECT_EQ(pixel(variant.colour, 0, 0), kGreen);
    variant.destroy();

    // There is no plain_x2, so plain.bmp is enlarged, and its mask with it. Width and height stay
    // 3 by 2 while the bitmap itself becomes 6 by 4.
    Image enlarged = construct_image({u"/Skin/skin.zip", u"plain", 2});
    ASSERT_TRUE(enlarged.has_bitmap());
    EXPECT_EQ(enlarged.width, 3);  // as loaded
    EXPECT_EQ(enlarged.height, 2);
    EXPECT_EQ(info(enlarged.colour).bmWidth, 6);
    EXPECT_EQ(info(enlarged.colour).bmHeight, 4);
    EXPECT_EQ(info(enlarged.mask).bmWidth, 6);
    // The blue source pixel (0, 0) turns into the block (0, 0) to (1, 1), and column 2 is the
    // first that comes from red source column 1.
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}}) {
        EXPECT_EQ(pixel(enlarged.colour, x, y), kBlue);
    }
    EXPECT_EQ(pixel(enlarged.colour, 2, 0), kRed);
    // The default geometry covers the bitmap as held.
    Picture picture(u"/Skin/skin.zip", u"plain", true, 2);
    EXPECT_EQ(picture.size().cx, 6);
    EXPECT_EQ(picture.size().cy, 4);
    enlarged.destroy();
}

// Enlarged bitmaps are 32-bit top-down sections, so that their pixels are at
// hand, and hold every byte (the spare one too) that stretching the loaded
// bitmaps into bitmaps compatible with the screen gives.
TEST(ImageConstruction, EnlargedBitmapsAreSectionsWithTheBytesOfACompatibleStretch) {
    device::TestDevice device;
    Pixels colour = test::coordinates(5, 3);
    Pixels own_alpha = colour;
    // A non-zero fourth byte in the PNG, so that the comparison below covers that byte too.
    for (uint32_t& p : own_alpha.values) {
        p |= 0xA5000000;
    }
    const Pixels weights = Pixels::solid(5, 3, 0x3C3C3C);
    // b24 gets an alpha mask and p32 a two-colour one, so both kinds of mask are enlarged along
    // with both depths of colour bitmap.
    test::put_bytes(u"/Skin/b24.bmp", test::bmp24(colour));
    test::put_bytes(u"/Skin/b24_8.bmp", test::bmp24(weights));
    test::put_png(u"/Skin/p32.png", own_alpha);
    test::put_bytes(u"/Skin/p32_1.bmp", test::bmp24(Pixels::solid(5, 3, 0xFFFFFF)));
    // The rows of `bitmap`, as a block transfer from it gives them.
    auto rows_of = [](HBITMAP bitmap, int w, int h) {
        // Going through one 32-bit surface gives rows in the same layout whatever the layout of
        // the source bitmap.
        Surface32 out(nullptr, w, h);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        BitBlt(out.dc(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
        return std::vector<uint32_t>(out.row(0), out.row(0) + static_cast<size_t>(w) * h);
    };
    // What the loaded bitmap gives stretched into a compatible bitmap.
    auto compatible_stretch = [&](HBITMAP loaded, int w, int h) {
        HDC screen = GetDC(nullptr);
        // Made from the screen's context because a new memory context holds a one-bit bitmap, and
        // a bitmap compatible with that would be monochrome.
        HBITMAP target = CreateCompatibleBitmap(screen, w, h);
        HDC from = CreateCompatibleDC(screen);
        HDC to = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old_from = SelectObject(from, loaded);
        HGDIOBJ old_to = SelectObject(to, target);
        BITMAP size = info(loaded);
        StretchBlt(to, 0, 0, w, h, from, 0, 0, size.bmWidth, std::abs(size.bmHeight), SRCCOPY);
        SelectObject(from, old_from);
        // The target has to leave this context before rows_of can select it into its own.
        SelectObject(to, old_to);
        DeleteDC(from);
        DeleteDC(to);
        std::vector<uint32_t> rows = rows_of(target, w, h);
        DeleteObject(target);
        return rows;
    };
    for (const char16_t* name : {u"b24", u"p32"}) {
        const ImageKey key{u"/Skin/", name, 2};
        // Both come from the same key: `loaded` holds the bitmaps as decoded and is the source for
        // the expected bytes, `enlarged` holds those under test.
        Image loaded = loadImage(key, name);
        Image enlarged = construct_image(key);
        ASSERT_TRUE(loaded.has_bitmap() && loaded.mask && enlarged.has_bitmap() && enlarged.mask);
        // Runs over the colour pair and the mask pair, since the same rule holds for both bitmaps
        // of an image.
        for (auto [held, as_loaded] :
             {std::pair{enlarged.colour, loaded.colour}, {enlarged.mask, loaded.mask}}) {
            const auto pixels = BitmapPixels::of(held);
            ASSERT_TRUE(pixels && pixels->bits_per_pixel() == 32);
            ASSERT_EQ(pixels->width(), 10);
            ASSERT_EQ(pixels->height(), 6);
            const std::vector<uint32_t> want = compatible_stretch(as_loaded, 10, 6);
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 10; ++x) {
                    // Top-down: row y lies y rows after the first.
                    ASSERT_EQ(pixels->row32(0)[y * pixels->stride32() + x],
                              want[static_cast<size_t>(y * 10 + x)])
                        << (name[0] == 'b' ? "24-bit " : "32-bit ")
                        << (held == enlarged.colour ? "colour" : "mask") << " at " << x << "," << y;
                }
            }
        }
        loaded.destroy();
        enlarged.destroy();
    }
}

TEST(ImageCache, PicturesOfOneKeyShareOneImageUntilTheLastGoes) {
    device::TestDevice device;
    test::put_bytes(u"/Skin/icon.bmp", test::bmp24(Pixels::solid(4, 4, kRed)));
    HBITMAP bitmap = nullptr;
    {
        // a and b differ only in stretch, which does not count for sharing, whereas `other` has
        // another scale and so an image of its own. That makes two cache entries for four
        // pictures.
        Picture a(u"/Skin/", u"icon", true, 1);
        Picture b(u"/Skin/", u"icon", false, 1);
        Picture c = a;
        Picture other(u"/Skin/", u"icon", true, 2);
        ASSERT_TRUE(a.has_bitmap());
        EXPECT_EQ(a.image(), b.image());
        EXPECT_EQ(a.image(), c.image());
        EXPECT_NE(a.image(), other.image());
        EXPECT_EQ(ImageCache::size(), 2u);
        const Image* image = a.image();
        ASSERT_TRUE(image);
        // The bare handle outlives the pictures, to be asked about after the block. It does not
        // keep the image in the cache.
        bitmap = image->colour;
        EXPECT_EQ(a.size().cx, 4);
    }
    EXPECT_EQ(ImageCache::size(), 0u);
    BITMAP gone{};
    // GetObjectW returns 0 for a handle that no longer exists, so the bitmap went with the last
    // picture and not just its cache entry.
    EXPECT_EQ(GetObjectW(bitmap, sizeof(gone), &gone), 0);
}

TEST(ImageCache, AFailedLoadIsCachedWhileReferenced) {
    device::TestDevice device;
    Picture missing(u"/Skin/", u"nothing", true, 1);
    EXPECT_FALSE(missing.has_bitmap());
    // A failed load still gives an Image, one without a bitmap. That is the entry the cache keeps.
    ASSERT_NE(missing.image(), nullptr);
    // The file appears while `missing` still refers to the failed entry, so the second picture
    // gets that entry and not the file.
    test::put_bytes(u"/Skin/nothing.bmp", test::bmp24(Pixels::solid(4, 4, kRed)));
    Picture again(u"/Skin/", u"nothing", true, 1);
    EXPECT_FALSE(again.has_bitmap());  // not searched again
}

TEST(Picture, FromPictureTextTakesTheFolderNameAndScale) {
    device::TestDevice device;
    test::put_bytes(u"/Res/skin.bmp", test::bmp24(Pixels::solid(30, 30, kRed)));
    // The numbers are p1 to p4, multiplied by the scale: p2 (4, 4) becomes (8, 8), p3 (40, 40) and
    // p4 (48, 48). The borders are 8 + 8 = 16 wide, and the size of 48 comes from this geometry,
    // not from the 30 by 30 bitmap.
    Picture picture(u"0 0 4 4 20 20 24 24 s skin", u"/Res/", 2);
    EXPECT_TRUE(picture.stretch());
    EXPECT_EQ(picture.p2().x, 8);
    EXPECT_EQ(picture.p4().y, 48);
    EXPECT_EQ(picture.size().cx, 48);
    EXPECT_EQ(picture.border_size().cx, 16);
    ASSERT_TRUE(picture.has_bitmap());
    const Image* image = picture.image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale, 2);
    // Text that breaks off gives no image at all, unlike a file that is not found, where image()
    // is not null.
    Picture broken(u"0 0 4", u"/Res/", 2);
    EXPECT_EQ(broken.image(), nullptr);
}

namespace {

// A device with the log switched on, its program "\Windows\images.exe".
class LoggingDevice {
  public:
    LoggingDevice() {
        // The program path is set before init_app_paths(), which works out the paths again. The
        // log read in logged() bears the name of this program.
        device::Device::set_program_path(u"\\Windows\\images.exe");
        init_app_paths();
        test::make_folder(u"/Temp");
        // Seen off first, so that the log starts a file in this device rather
        // than going on in the one of an earlier test.
        get_log();
        HKEY key = nullptr;
        DWORD disposition = 0;
        DWORD on = 1;
        // The value that switches the log on goes into this device's registry, which is why each
        // LoggingDevice writes it again.
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OLMO", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition);
        RegSetValueExW(key, u"Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
        RegCloseKey(key);
    }
    // Puts back the program path for the tests that follow. device_ is still there at this point,
    // since members are destroyed after this body.
    ~LoggingDevice() {
        device::Device::set_program_path(u"\\Windows\\tessarine.exe");
        init_app_paths();
    }
    // Whether the log holds `line`.
    bool logged(std::u16string_view line) const {
        // Lines may still be waiting in the log, so they are written out before the file is read.
        get_log().flush();
        std::string bytes = test::get_bytes(u"/Temp/images.exe.txt").value_or("");
        // The search is for the encoded bytes. The first two bytes utf16_file gives are left off,
        // so that the line is found anywhere in the file. A log file that is not there reads as
        // empty and gives false.
        return bytes.find(test::utf16_file(line).substr(2)) != std::string::npos;
    }

  private:
    device::TestDevice device_;
};

}  // namespace

TEST(ImageConstruction, EnlargingLogsTheColourAndMaskBitmaps) {
    LoggingDevice device;
    test::put_bytes(u"/Skin/e.bmp", test::bmp24(Pixels::solid(3, 2, kRed)));
    test::put_bytes(u"/Skin/e_1.bmp", test::bmp24(Pixels::solid(3, 2, 0xFFFFFF)));
    Image image = construct_image({u"/Skin/", u"e", 2});
    EXPECT_TRUE(image.has_bitmap());
    // The size is the one before enlarging, 3 by 2, but the depth is 32, not the 24 of the file.
    EXPECT_TRUE(device.logged(u"bmp: Width=3 Height=2 bmBitsPixel=32 bmPlanes=1\n"));
    EXPECT_TRUE(device.logged(u"bitmap_info_a: bmBitsPixel=32 bmPlanes=1\n"));
    image.destroy();
}

TEST(RawBitmapReader, ReadsTheEntryIntoASectionOfItsOwnHeadersAndLogsIt) {
    LoggingDevice device;
    Pixels pixels = Pixels::solid(2, 2, kRed);
    pixels.at(1, 0) = kBlue;
    std::string bmp = test::bmp24(pixels);
    // short.bmp has intact headers but lacks its last pixel byte, and text.bmp has no bitmap
    // header. Both are found in the archive and must fail only when loaded.
    test::put_bytes(u"/Skin/s.zip", test::zip_stored({{"r.bmp", bmp},
                                                      {"short.bmp", bmp.substr(0, bmp.size() - 1)},
                                                      {"text.bmp", "hello, not a bitmap at all"}}));
    ArchiveReader archive;
    archive.open(u"/Skin/s.zip");
    ASSERT_TRUE(archive.find_entry(u"r.bmp"));
    HBITMAP bitmap = load_zipped_image(archive, u"r.bmp");
    ASSERT_NE(bitmap, nullptr);
    // The section keeps the depth of the file, unlike an enlarged bitmap, which is 32-bit.
    EXPECT_EQ(info(bitmap).bmBitsPixel, 24);
    EXPECT_EQ(pixel(bitmap, 0, 0), kRed);
    // Blue in the top row and red below it also show that the bottom-up rows of the file are not
    // turned over.
    EXPECT_EQ(pixel(bitmap, 1, 0), kBlue);
    EXPECT_EQ(pixel(bitmap, 1, 1), kRed);
    DeleteObject(bitmap);
    // Two rows of 6 bytes, each padded to 8, make 16 bytes of pixel data, the count at the end of
    // the line.
    EXPECT_TRUE(device.logged(u"load_zipped_image: r.bmp - 16\n"));
    for (const char16_t* damaged : {u"short.bmp", u"text.bmp"}) {
        ASSERT_TRUE(archive.find_entry(damaged));
        EXPECT_EQ(load_zipped_image(archive, damaged), nullptr);
    }
}

TEST(LoadImage, EveryFormatOfTheDecompressorLoadsFromAFolder) {
    // The decoders' seed files: a 9 × 5 gradient from red to blue.
    const std::string corpus = std::string(TESS_SOURCE_DIR) + "/fuzz/corpus/image/";
    for (const char* file :
         {"rgb24.bmp", "rle8.bmp", "pal8.bmp", "bits1.bmp", "bf565.bmp", "argb32.bmp", "plain.gif",
          "laced.gif", "base.jpg", "prog.jpg", "grey.jpg", "cmyk.jpg"}) {
        // A new device per file: the image is called g each time, and one left over with an
        // earlier extension would be found first.
        device::TestDevice device;
        std::string bytes(std::filesystem::file_size(corpus + file), '\0');
        std::ifstream(corpus + file, std::ios::binary).read(bytes.data(), std::ssize(bytes));
        ASSERT_FALSE(bytes.empty()) << file;
        // Taken from the first dot, so the file names above must hold just one.
        std::string ext = std::string(file).substr(std::string(file).find('.'));
        test::put_bytes(u"/Skin/g" + std::u16string(ext.begin(), ext.end()), bytes);
        Image image = loadImage({u"/Skin/", u"g", 1}, u"g");
        ASSERT_TRUE(image.has_bitmap()) << file;
        EXPECT_EQ(image.width, 9) << file;
        EXPECT_EQ(image.height, 5) << file;
        // Opposite corners of the 9 by 5 picture, the red and the blue end of the gradient.
        uint32_t top = pixel(image.colour, 0, 0), bottom = pixel(image.colour, 8, 4);
        std::string name = file;
        if (name == "grey.jpg") {
            // By the usual JPEG weights, full red gives a grey of about 76 and full blue about 29.
            EXPECT_GT(top & 0xFF, bottom & 0xFF) << file;  // red is the lighter grey
        } else if (name == "plain.gif") {
            // Red is its transparent index, shown in that entry's colour.
            EXPECT_GT(bottom & 0xFF, 0xC0u) << file;
        } else if (name != "bits1.bmp") {  // thresholded: all dark
            // The bound of 0xC0 leaves room for the losses of JPEG, palettes and 5-bit channels.
            // For bits1.bmp just the size is checked.
            EXPECT_GT(top >> 16, 0xC0u) << file << std::hex << " " << top;
            EXPECT_GT(bottom & 0xFF, 0xC0u) << file << std::hex << " " << bottom;
        }
        image.destroy();
    }
}
