// Composing one lens frame: the zoom excerpt, seen through the distortion
// map, bilinearly interpolated and blended half and half over the screen
// content saved behind the lens. Where the excerpt has nothing drawn (black)
// or the pixel lies outside the lens circle, the saved background shows
// through unchanged, so the lens window looks transparent there.
//
// All three pixel blocks are lens_w x lens_h 32-bit pixels in bottom-up
// memory order, as the lens DIB sections hold them; the output shares no
// memory with the other two.
#pragma once

#include <cstdint>

#include "input_method/LensMap.h"
#include "input_method/LensPlan.h"

namespace tess::input_method {

struct LensFrame {
    const uint32_t* source = nullptr;      // the zoom excerpt
    const uint32_t* background = nullptr;  // the screen behind the lens
    uint32_t* output = nullptr;
    int w = 0;
    int h = 0;
    const int* map_source = nullptr;  // buildLensMap's tables, w x h entries
    const LensFraction* map_fraction = nullptr;
};

// The composition through the plan of the frame's map (made once per lens
// size), with vector code where the processor has it; the output is
// byte-identical to composeLensScalar. A plan of another size is not used:
// the frame is then composed by the plain form.
void composeLens(const LensFrame& frame, const LensPlan& plan);

// The plain per-pixel, per-channel form: the reference for tests and
// benchmarks, and the fallback on processors without wide vectors.
void composeLensScalar(const LensFrame& frame);

}  // namespace tess::input_method
