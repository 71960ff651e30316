#include "input_method/LensPlan.h"

namespace tess::input_method {

LensPlan::LensPlan(int lens_w, int lens_h, const std::vector<int>& source,
                   const std::vector<LensFraction>& fraction) {
    if (lens_w <= 0 || lens_h <= 0) {
        return;
    }
    const int64_t n = int64_t{lens_w} * lens_h;
    if (static_cast<int64_t>(source.size()) != n || static_cast<int64_t>(fraction.size()) != n) {
        return;
    }
    w_ = lens_w;
    h_ = lens_h;
    sources_.assign(source.begin(), source.end());
    factors_.resize(source.size());
    const int end = static_cast<int>(n) - lens_w;  // the first pixel of the top row
    for (int i = 0; i < static_cast<int>(n); ++i) {
        const int s = source[i];
        const LensFraction f = fraction[i];
        Kind kind = Kind::kBackground;
        if (i >= end) {
            if (f.fx != -1 && s >= 0 && s < n) {
                kind = Kind::kTopRow;
            }
        } else if (f.fy != -1 && s >= 0 && s + int64_t{lens_w} + 1 < n) {
            const bool in_range = f.fx >= 0 && f.fx <= 256 && f.fy >= 0 && f.fy <= 256;
            kind = in_range ? Kind::kInterpolate : Kind::kPlain;
            if (in_range) {
                factors_[i] = static_cast<uint32_t>(f.fx * 64) | static_cast<uint32_t>(f.fy * 64)
                                                                     << 16;
            }
        }
        if (!runs_.empty() && runs_.back().kind == kind) {
            ++runs_.back().length;
        } else {
            runs_.push_back({i, 1, kind});
        }
    }
}

}  // namespace tess::input_method
