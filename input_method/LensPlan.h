// The distortion map of one lens size recast for the vector composition,
// built once with the map (it depends only on the lens size): the lens's
// pixels as runs that show the background, interpolate, or blend the top
// row's source pixels as they are, so that the corners outside the circle
// are copied without a test per pixel; and, for every pixel, its source
// index; and for the vector form, whose steps of eight pixels cut every
// interpolating run of eight pixels or more (a run that does not fill whole
// steps ends with a step laid over the one before it), each step's
// fractions as the ready-made 16-bit factors of the composition's
// multiply-high (fx · -128 and fy · -128), one per channel, in the order
// the steps come.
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

    static constexpr int kStep = 8;
    // The factors of one step, pixels in two groups A = 0, 1 | 4, 5 and
    // B = 2, 3 | 6, 7, four 16-bit lanes (the channels) per pixel.
    struct StepFactors {
        alignas(32) int16_t x_a[16];
        int16_t y_a[16];
        int16_t x_b[16];
        int16_t y_b[16];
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
    // The factors of the steps, run after run and step after step.
    const std::vector<StepFactors>& stepFactors() const { return step_factors_; }

  private:
    int w_ = 0;
    int h_ = 0;
    std::vector<Run> runs_;
    std::vector<int32_t> sources_;
    std::vector<StepFactors> step_factors_;

    void addStep(int at, const std::vector<LensFraction>& fraction);
};

}  // namespace tess::input_method
