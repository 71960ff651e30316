/*
 * Works out a target size from the percentage first and the box second, then resamples into a new
 * image that replaces the old one. An image already at its target size is left alone.
 */
#include "ImageScaling.h"

#include <algorithm>

namespace tess::platform {

bool scale_to_fit(DecodedImage& image, int scale_percent, int max_width, int max_height) {
    if (scale_percent < 1 || scale_percent > 100 || max_width < 1 || max_height < 1) {
        return false;
    }
    int64_t w = std::max<int64_t>(1, int64_t{image.width} * scale_percent / 100);
    int64_t h = std::max<int64_t>(1, int64_t{image.height} * scale_percent / 100);
    // 1000x500 at 50 % gives 500x250; a 200x200 box then makes it 200x100. The height is computed
    // before w is overwritten, since it needs the old ratio.
    if (w > max_width) {
        h = std::max<int64_t>(1, h * max_width / w);
        w = max_width;
    }
    if (h > max_height) {
        w = std::max<int64_t>(1, w * max_height / h);
        h = max_height;
    }
    if (w == image.width && h == image.height) {
        return true;
    }
    DecodedImage scaled;
    allocate(scaled, static_cast<int>(w), static_cast<int>(h));
    for (int y = 0; y < scaled.height; ++y) {
        // Rounds down, so sy stays below image.height: with 500 source rows and 100 target rows,
        // row 99 reads row 495.
        int sy = static_cast<int>(int64_t{y} * image.height / h);
        for (int x = 0; x < scaled.width; ++x) {
            int sx = static_cast<int>(int64_t{x} * image.width / w);
            scaled.at(x, y) = image.at(sx, sy);
        }
    }
    image = std::move(scaled);
    return true;
}

}  // namespace tess::platform
