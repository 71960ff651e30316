// A picture: a shared image from the cache and the nine-grid geometry that
// says which part of it is used and how it grows. P1 and P4 are the top-left
// and bottom-right of the used part, P2 and P3 those of its stretchable
// centre, all in pixels of the image as held. A value: copies share the
// image and count one more reference.
#pragma once

#include <windows.h>

#include <string>

#include "common/images/ImageCache.h"

namespace tess {

class Picture {
  public:
    // No image: draws nothing, transparent everywhere.
    Picture() = default;
    // The image of key (path, name, scale), whole: P1 = P2 = (0, 0) and
    // P3 = P4 = its size as held (enlarged by the scale when it was).
    Picture(const std::u16string& path, const std::u16string& name, bool stretch, int scale);
    // From a picture text ("x1 y1 ... x4 y4 word name"), the image taken
    // from `folder` at `scale`; a text that does not parse gives no image.
    Picture(std::u16string_view text, const std::u16string& folder, int scale);

    const Image* image() const { return image_.get(); }
    // (path, name, scale) of the image, or null without one.
    const ImageKey* image_key() const { return image_.key(); }
    bool has_bitmap() const { return image_ && image_->has_bitmap(); }
    // P4 - P1.
    SIZE size() const { return {p4_.x - p1_.x, p4_.y - p1_.y}; }
    // (P2 - P1) + (P4 - P3).
    SIZE border_size() const {
        return {(p2_.x - p1_.x) + (p4_.x - p3_.x), (p2_.y - p1_.y) + (p4_.y - p3_.y)};
    }

    POINT p1() const { return p1_; }
    POINT p2() const { return p2_; }
    POINT p3() const { return p3_; }
    POINT p4() const { return p4_; }
    bool stretch() const { return stretch_; }
    void set_p1(POINT p) { p1_ = p; }
    void set_p2(POINT p) { p2_ = p; }
    void set_p3(POINT p) { p3_ = p; }
    void set_p4(POINT p) { p4_ = p; }
    void set_stretch(bool stretch) { stretch_ = stretch; }

  private:
    ImageRef image_;
    POINT p1_{0, 0}, p2_{0, 0}, p3_{0, 0}, p4_{0, 0};
    bool stretch_ = true;
};

}  // namespace tess
