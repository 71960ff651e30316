// The lens distortion map: for every pixel of the lens, which pixel of the
// lens-sized excerpt it shows and at what sub-pixel offset. The map depends
// only on the lens size and is built once per initialisation, so painting a
// lens frame needs integer arithmetic only.
//
// Indices are positions in the pixel memory of bottom-up DIB sections: memory
// row 0 is the bottom row of the picture.
#pragma once

#include <vector>

namespace tess::input_method {

// Sub-pixel position in 1/256 units, or (-1, -1) for a pixel outside the lens
// circle, which shows the background. A fraction of 256 stands for the far
// neighbour itself; it occurs only where a mapped point sits on the last
// column or row, so that no read ever needs a neighbour past the edge.
struct LensFraction {
    int fx = 0;
    int fy = 0;
    bool operator==(const LensFraction&) const = default;
};

// Distortion constant: the centre is enlarged by sqrt(R2 + 75^2) / 75 and the
// picture joins the unmagnified excerpt at the rim.
inline constexpr int kLensDistortion = 75;

// Fills `source` and `fraction` with one entry per lens pixel. Every entry of
// the rows below the top one that is inside the circle names a pixel whose
// right, upper and upper-right neighbours lie inside the lens, so the
// four-neighbour read of the composition never leaves the lens sections,
// whatever the size (a lens narrower or lower than two pixels shows only the
// background).
void buildLensMap(int lens_w, int lens_h, std::vector<int>& source,
                  std::vector<LensFraction>& fraction);

}  // namespace tess::input_method
