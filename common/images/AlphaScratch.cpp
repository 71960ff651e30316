#include "common/images/AlphaScratch.h"

#include <algorithm>

namespace tess {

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

bool AlphaScratch::reserve(HDC reference, int width, int height) {
    if (under_ && under_->width() >= width && under_->height() >= height) {
        return true;
    }
    forget();
    int w = width, h = height;
    if (under_) {
        w = std::max(w, under_->width());
        h = std::max(h, under_->height());
    }
    under_ = std::make_unique<Surface32>(reference, w, h);
    over_ = std::make_unique<Surface32>(reference, w, h);
    weight_ = std::make_unique<Surface32>(reference, w, h);
    if (!under_->ok() || !over_->ok() || !weight_->ok()) {
        under_.reset();
        over_.reset();
        weight_.reset();
        return false;
    }
    return true;
}

}  // namespace tess
