#include "common/images/ImageLoader.h"

#include <cstdint>
#include <string>

#include "common/images/BitmapSearch.h"
#include "common/images/ScreenDC.h"
#include "common/images/Section32.h"
#include "common/log/Log.h"
#include "common/paths/Paths.h"
#include "common/archive/ArchiveReader.h"

namespace tess {

namespace {

BITMAP bitmap_info(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return info;
}

// Larger than any screen of the device at any scale.
constexpr int64_t kMaxEnlargedSide = 16384;

// A bitmap of (width × scale) × (height × scale) holding `source` (of its
// own size) stretched over it; the source is deleted either way. Null when it
// cannot be made. It is a 32-bit section, the depth of the screen's
// compatible bitmaps, so it holds the same pixels, and pictures at a scale
// above 1 are blended from them directly as unscaled ones are.
HBITMAP enlarge(HBITMAP source, int source_width, int source_height, int width, int height,
                int scale) {
    ScreenDC screen;
    void* bits = nullptr;
    HBITMAP target = create_section32(screen.get(), width * scale, height * scale, &bits);
    if (target) {
        HDC from = CreateCompatibleDC(screen.get());
        HDC to = CreateCompatibleDC(screen.get());
        HGDIOBJ old_from = SelectObject(from, source);
        HGDIOBJ old_to = SelectObject(to, target);
        StretchBlt(to, 0, 0, width * scale, height * scale, from, 0, 0, source_width, source_height,
                   SRCCOPY);
        SelectObject(from, old_from);
        SelectObject(to, old_to);
        DeleteDC(from);
        DeleteDC(to);
    }
    DeleteObject(source);
    return target;
}

}  // namespace

Image loadImage(const ImageKey& key, const std::u16string& name) {
    Image image;
    image.scale = key.scale;
    ArchiveReader archive;
    archive.open(key.path);
    std::u16string folder = dir_part(key.path);
    BitmapSearchResult colour = findBitmap(archive, folder, name, 0);
    if (!colour.bitmap) {
        return image;
    }
    image.colour = colour.bitmap;
    BitmapSearchResult mask = findBitmap(archive, folder, name + u"_1", 0);
    if (!mask.bitmap) {
        mask = findBitmap(archive, folder, name + u"_8", 24);
        image.alpha = mask.bitmap != nullptr;
    }
    image.mask = mask.bitmap;
    BITMAP info = bitmap_info(image.colour);
    image.width = info.bmWidth;
    image.height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    return image;
}

Image construct_image(const ImageKey& key) {
    int s = key.scale;
    if (s != 1) {
        // A variant drawn for this scale is used as it is.
        std::u16string suffix = u"_x";
        for (char c : std::to_string(s)) {
            suffix += static_cast<char16_t>(c);
        }
        Image variant = loadImage(key, key.name + suffix);
        if (variant.has_bitmap()) {
            return variant;
        }
    }
    Image image = loadImage(key, key.name);
    if (s == 1 || !image.has_bitmap()) {
        return image;
    }
    BITMAP colour = bitmap_info(image.colour);
    get_log()
        .write(u"bmp: Width=")
        .write(colour.bmWidth)
        .write(u" Height=")
        .write(colour.bmHeight)
        .write(u" bmBitsPixel=")
        .write(colour.bmBitsPixel)
        .write(u" bmPlanes=")
        .write(colour.bmPlanes)
        .write(u"\n");
    bool fits = s > 0 && int64_t{image.width} * s <= kMaxEnlargedSide &&
                int64_t{image.height} * s <= kMaxEnlargedSide;
    if (!fits) {
        image.destroy();
        return image;
    }
    image.colour = enlarge(image.colour, image.width, image.height, image.width, image.height, s);
    if (image.mask) {
        BITMAP mask = bitmap_info(image.mask);
        get_log()
            .write(u"bitmap_info_a: bmBitsPixel=")
            .write(mask.bmBitsPixel)
            .write(u" bmPlanes=")
            .write(mask.bmPlanes)
            .write(u"\n");
        int mask_height = mask.bmHeight < 0 ? -mask.bmHeight : mask.bmHeight;
        image.mask = enlarge(image.mask, mask.bmWidth, mask_height, image.width, image.height, s);
        if (!image.mask) {
            image.destroy();
            return image;
        }
    }
    if (!image.colour) {
        image.destroy();
        return image;
    }
    image.enlarged_by = s;
    return image;
}

}  // namespace tess
