// Compares a screenshot with its golden the way a person would look at the
// two: the same pixel a little lighter or darker, or an anti-aliased edge
// drawn half a pixel over, is the same picture; a key moved by two pixels, a
// missing label or a wrong colour is not.
//
// A pixel matches when its colour is close to the golden's at the same
// place, or when each image has a close colour for the other's pixel within
// `reach` pixels (an edge moved by less than that). A few pixels may fail
// that (`stray`): a renderer's rounding can leave single pixels off.
#pragma once

#include <cstddef>

#include "tools/golden/ScreenImage.h"

namespace tess::golden {

struct ScreenTolerance {
    // Largest difference of one channel that is still the same colour:
    // glyph edges and blends differ by this much between font renderers,
    // a wrong colour by far more.
    int channel = 40;
    // How far an edge may move and still match: one pixel, which the
    // rounding of a glyph's outline can take it.
    int reach = 1;
    // Unmatched pixels that are still forgiven; a label's glyph covers far
    // more even at 96 DPI.
    size_t stray = 6;
};

struct ScreenComparison {
    bool same_size = false;
    size_t unmatched = 0;
    // The rectangle around every unmatched pixel (empty when none).
    int left = 0, top = 0, right = 0, bottom = 0;
    bool matches(const ScreenTolerance& tolerance = {}) const {
        return same_size && unmatched <= tolerance.stray;
    }
};

ScreenComparison compare_screens(const ScreenImage& golden, const ScreenImage& actual,
                                 const ScreenTolerance& tolerance = {});

}  // namespace tess::golden
