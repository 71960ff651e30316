#include "common/images/Picture.h"

#include "common/images/PictureText.h"

namespace tess {

Picture::Picture(const std::u16string& path, const std::u16string& name, bool stretch, int scale)
    : image_(ImageCache::get(ImageKey{path, name, scale})), stretch_(stretch) {
    // The held size, so that a picture of an image enlarged by the scale
    // covers all of it, as one of a variant drawn for that scale does.
    if (const Image* image = image_.get()) {
        SIZE size = image->bitmap_size();
        p3_ = p4_ = {size.cx, size.cy};
    }
}

Picture::Picture(std::u16string_view text, const std::u16string& folder, int scale) {
    std::optional<PictureText> parsed = parse_picture_text(text, scale);
    if (!parsed) {
        return;
    }
    image_ = ImageCache::get(ImageKey{folder, parsed->name, scale});
    p1_ = parsed->points[0];
    p2_ = parsed->points[1];
    p3_ = parsed->points[2];
    p4_ = parsed->points[3];
    stretch_ = parsed->stretch;
}

}  // namespace tess
