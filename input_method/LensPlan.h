// The distortion map of one lens size recast for the vector composition,
// built once with the map (it depends only on the lens size): the lens's
// pixels as runs that show the background, interpolate, or blend the top
// row's source pixels as they are, so that the corners outside the circle
// are copied without a test per pixel; and, for every pixel, its source
// index and its fractions as the ready-made 16-bit factors of the
// composition's multiply-high (fx · 64 and fy · 64).
#pragma once

#include <cstdint>
#include <vector>

#include "input_method/LensMap.h"

namespace tess::input_method {

class LensPlan {
  public:
    enum class Kind : uint8_t {
        kBackground,   // the background as it is
        kInterpolate,  // four neighbours, interpolated and blended
        kTopRow,       // the top memory row: the source pixel itself, blended
        kPlain,        // fractions beyond 0..256: the plain per-pixel form
    };
    struct Run {
        int start;
        int length;
        Kind kind;
    };

    LensPlan() = default;
    // The plan of buildLensMap's tables for a lens_w × lens_h lens. A pixel
    // whose four-neighbour read would leave the lens shows the background
    // (buildLensMap makes none).
    LensPlan(int lens_w, int lens_h, const std::vector<int>& source,
             const std::vector<LensFraction>& fraction);

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<Run>& runs() const { return runs_; }
    const int32_t* sources() const { return sources_.data(); }
    // fx · 64 in the low and fy · 64 in the high 16 bits.
    const uint32_t* factors() const { return factors_.data(); }

  private:
    int w_ = 0;
    int h_ = 0;
    std::vector<Run> runs_;
    std::vector<int32_t> sources_;
    std::vector<uint32_t> factors_;
};

}  // namespace tess::input_method
