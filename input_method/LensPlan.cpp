/*
 * Sorts the pixels of a lens map by how they are to be composed and packs the interpolation
 * factors ahead of time. The constructor makes two passes: the first classifies each pixel and
 * merges equal neighbours into runs, the second walks those runs and has addStep append factors
 * for the long interpolating ones. Factors carry no position, so a reader must visit runs and
 * steps in this same order.
 */
#include "input_method/LensPlan.h"

namespace tess::input_method {

LensPlan::LensPlan(int lens_w, int lens_h, const std::vector<int>& source,
                   const std::vector<LensFraction>& fraction) {
    if (lens_w <= 0 || lens_h <= 0) {
        return;
    }
    // The product is taken in 64 bits so that it cannot overflow before the comparison. Tables of
    // another size leave the plan empty, with width and height 0.
    const int64_t n = int64_t{lens_w} * lens_h;
    if (static_cast<int64_t>(source.size()) != n || static_cast<int64_t>(fraction.size()) != n) {
        return;
    }
    w_ = lens_w;
    h_ = lens_h;
    sources_.assign(source.begin(), source.end());
    const int end = static_cast<int>(n) - lens_w;  // the first pixel of the top row
    for (int i = 0; i < static_cast<int>(n); ++i) {
        const int s = source[i];
        const LensFraction f = fraction[i];
        Kind kind = Kind::kBackground;
        // The top row has no upper neighbour, so here the source index alone must lie inside the
        // lens.
        if (i >= end) {
            if (f.fx != -1 && s >= 0 && s < n) {
                kind = Kind::kTopRow;
            }
        } else if (f.fy != -1 && s >= 0 && s + int64_t{lens_w} + 1 < n) {
            const bool in_range = f.fx >= 0 && f.fx <= 256 && f.fy >= 0 && f.fy <= 256;
            kind = in_range ? Kind::kInterpolate : Kind::kPlain;
        }
        // Runs may continue across row ends, since only the kind is compared.
        if (!runs_.empty() && runs_.back().kind == kind) {
            ++runs_.back().length;
        } else {
            runs_.push_back({i, 1, kind});
        }
    }
    for (const Run& run : runs_) {
        if (run.kind != Kind::kInterpolate || run.length < kStep) {
            continue;
        }
        // Steps from the start, the last one ending with the run.
        const int last = run.start + run.length - kStep;
        // For start 100 and length 20, last is 112: the loop adds 100 and 108, and the final step
        // at 112 covers 112 to 119, overlapping by four pixels. With length 16 nothing overlaps.
        for (int at = run.start; at < last; at += kStep) {
            addStep(at, fraction);
        }
        addStep(last, fraction);
    }
}

// Reads fraction[at] to fraction[at + 7], so the caller must keep all eight inside one
// interpolating run.
void LensPlan::addStep(int at, const std::vector<LensFraction>& fraction) {
    static constexpr int kGroupA[4] = {0, 1, 4, 5};
    static constexpr int kGroupB[4] = {2, 3, 6, 7};
    StepFactors step{};
    for (int k = 0; k < 4; ++k) {
        const LensFraction a = fraction[at + kGroupA[k]];
        const LensFraction b = fraction[at + kGroupB[k]];
        for (int channel = 0; channel < 4; ++channel) {
            const int lane = k * 4 + channel;
            // 0 .. 256 each (the runs hold no other), so -128 f fits 16 bits.
            step.x_a[lane] = static_cast<int16_t>(a.fx * -128);
            step.y_a[lane] = static_cast<int16_t>(a.fy * -128);
            step.x_b[lane] = static_cast<int16_t>(b.fx * -128);
            step.y_b[lane] = static_cast<int16_t>(b.fy * -128);
        }
    }
    step_factors_.push_back(step);
}

}  // namespace tess::input_method
