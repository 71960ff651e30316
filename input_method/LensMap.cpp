// Building the distortion map. Each lens pixel inside the circle of radius
// sqrt(cx * cy) is pulled towards the centre by k = 75 / sqrt(R2 + 5625 - d2),
// which is 1 at the rim, so the magnification fades out towards the edge.
#include "input_method/LensMap.h"

#include <cmath>

namespace tess::input_method {

void buildLensMap(int lens_w, int lens_h, std::vector<int>& source,
                  std::vector<LensFraction>& fraction) {
    source.clear();
    fraction.clear();
    if (lens_w <= 0 || lens_h <= 0) {
        return;
    }
    const int n = lens_w * lens_h;
    source.resize(n);
    fraction.resize(n);
    const int cx = static_cast<int>((lens_w + 1.0) * 0.5);
    const int cy = static_cast<int>((lens_h + 1.0) * 0.5);
    const int r2 = cx * cy;
    const double square = static_cast<double>(kLensDistortion) * kLensDistortion;
    // The top memory row is painted from its own source pixel only; every
    // other row interpolates with the neighbours to the right and above.
    const bool can_interpolate = lens_w >= 2 && lens_h >= 2;
    for (int y = 0; y < lens_h; ++y) {
        const bool top_row = y == lens_h - 1;
        for (int x = 0; x < lens_w; ++x) {
            const int i = y * lens_w + x;
            const int dx = x - cx;
            const int dy = y - cy;
            const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
            const int r = static_cast<int>(d2 + 0.5);
            if (r >= r2 || (!top_row && !can_interpolate)) {
                fraction[i] = {-1, -1};
                source[i] = i;
                continue;
            }
            const double k = kLensDistortion / std::sqrt(r2 + square - d2);
            const double sx = k * dx + cx;
            const double sy = k * dy + cy;
            int ix = x;
            int iy = y;
            LensFraction f{0, 0};
            if (sx >= 0 && sy >= 0 && sx < lens_w && sy < lens_h) {
                ix = static_cast<int>(sx);
                iy = static_cast<int>(sy);
                f = {static_cast<int>((sx - ix) * 256), static_cast<int>((sy - iy) * 256)};
            }
            if (!top_row) {
                // A point on the last column or row takes the edge pixel
                // itself instead of a neighbour beyond it.
                if (ix > lens_w - 2) {
                    ix = lens_w - 2;
                    f.fx = 256;
                }
                if (iy > lens_h - 2) {
                    iy = lens_h - 2;
                    f.fy = 256;
                }
            }
            fraction[i] = f;
            source[i] = iy * lens_w + ix;
        }
    }
}

}  // namespace tess::input_method
