/*
 * Keeps one set of drawing surfaces and one pixel row for reuse, replacing them only when a
 * request is larger than what is there. A caller reserves the nine-grid surfaces first, then asks
 * whether they still hold its picture, because reserving may discard them.
 */
#include "common/images/AlphaScratch.h"

#include <algorithm>

namespace tess {

namespace {

// A surface at least width × height, grown from `surface` (which may be
// null); false when it cannot be made.
bool grow(std::unique_ptr<Surface32>& surface, HDC reference, int width, int height) {
    if (surface && surface->width() >= width && surface->height() >= height) {
        return true;
    }
    if (surface) {
        // Each side keeps the larger of the old and new size, so a 100 × 20 surface asked for 50 ×
        // 40 becomes 100 × 40 and both requests then fit. The old pixels are not carried over.
        width = std::max(width, surface->width());
        height = std::max(height, surface->height());
    }
    surface = std::make_unique<Surface32>(reference, width, height);
    if (!surface->ok()) {
        surface.reset();
        return false;
    }
    return true;
}

}  // namespace

bool NineGridKey::operator==(const NineGridKey& o) const {
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].x != o.points[i].x || points[i].y != o.points[i].y) {
            return false;
        }
    }
    return colour == o.colour && mask == o.mask && stretch == o.stretch && scale == o.scale &&
           width == o.width && height == o.height;
}

AlphaScratch& AlphaScratch::instance() {
    static AlphaScratch* scratch = new AlphaScratch;  // outlives static destructors
    return *scratch;
}

Surface32* AlphaScratch::under(HDC reference, int width, int height) {
    return grow(under_, reference, width, height) ? under_.get() : nullptr;
}

bool AlphaScratch::reserve_nine_grid(HDC reference, int width, int height) {
    // Measuring over_ is enough: both surfaces grow by the same requests and are dropped together.
    if (over_ && weight_ && over_->width() >= width && over_->height() >= height) {
        return true;
    }
    // Must come before growing, or the key would still name pixels that went with the old surface.
    forget();
    if (!grow(over_, reference, width, height) || !grow(weight_, reference, width, height)) {
        over_.reset();
        weight_.reset();
        return false;
    }
    return true;
}

uint32_t* AlphaScratch::row(int width) {
    const auto need = static_cast<size_t>(width);
    if (blend_.row.size() < need) {
        blend_.row.resize(need);
    }
    // The pointer holds only until a wider request resizes the vector.
    return blend_.row.data();
}

}  // namespace tess
