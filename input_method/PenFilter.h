// Smoothing of pen moves: each move is averaged with the two filtered points
// before it (weights 0.1, 0.4 and 0.5 of oldest, previous and new), which
// takes the jitter out of a resistive screen without lagging far behind.
// Pen-down and pen-up points are used raw; a pen-down resets the filter.
#pragma once

#include <windows.h>

namespace tess::input_method {

class PenFilter {
  public:
    // Sets every remembered point to the pen-down point.
    void reset(POINT p);
    // Returns the filtered point for a raw move.
    POINT filter(POINT raw);

    POINT previous() const { return p1_; }
    POINT beforePrevious() const { return p2_; }
    POINT lastRaw() const { return raw_; }

  private:
    POINT p1_{0, 0};
    POINT p2_{0, 0};
    POINT raw_{0, 0};
};

}  // namespace tess::input_method
