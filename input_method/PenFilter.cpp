#include "input_method/PenFilter.h"

namespace tess::input_method {

void PenFilter::reset(POINT p) {
    p1_ = p;
    p2_ = p;
    raw_ = p;
}

POINT PenFilter::filter(POINT raw) {
    raw_ = raw;
    // (0.2 * p2 + 0.8 * p1 + raw) / 2, rounded by adding one half and
    // truncating towards zero.
    auto smooth = [](LONG old, LONG previous, LONG now) {
        return static_cast<LONG>((old * 0.2 + previous * 0.8 + now) * 0.5 + 0.5);
    };
    POINT out{smooth(p2_.x, p1_.x, raw.x), smooth(p2_.y, p1_.y, raw.y)};
    p2_ = p1_;
    p1_ = out;
    return out;
}

}  // namespace tess::input_method
