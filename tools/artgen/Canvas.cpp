/*
 * Keeps the picture as one row-major byte array and paints every pixel through blend, so clipping
 * and mixing follow one rule.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tess::artgen {

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {
    fill_rect(0, 0, width, height, fill);
}

// A read outside the raster gives black, which looks the same as a black pixel.
Rgb Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void Canvas::fill_rect(int x, int y, int w, int h, Rgb colour) {
    // Clips before looping: x = -3 with w = 5 paints columns 0 and 1.
    for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy) {
        for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) {
            blend(xx, yy, colour, 1.0);
        }
    }
}

void Canvas::blend(int x, int y, Rgb colour, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) {
        return;
    }
    coverage = std::min(coverage, 1.0);
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    const std::uint8_t src[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        // Rounds instead of truncating: white at half coverage over black gives 127.5, stored as
        // 128.
        const double mixed = pixels_[i + c] * (1.0 - coverage) + src[c] * coverage;
        pixels_[i + c] = static_cast<std::uint8_t>(std::lround(mixed));
    }
}

}  // namespace tess::artgen
