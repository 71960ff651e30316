// The zoom keyboard lies in its buffer with a margin of half a lens on each
// side, so that the lens can be centred on any key, the outermost ones too.
// The skin's zoom rectangles stay as the skin gives them; this is where
// they lie in the buffer, derived from the lens of the current set-up.
#pragma once

#include "resources/skin/SkinKeyRecord.h"

namespace tess::input_method {

struct ZoomMargin {
    int x = 0;
    int y = 0;

    static ZoomMargin ofLens(int lens_w, int lens_h) { return {lens_w / 2, lens_h / 2}; }
    SkinRect place(const SkinRect& r) const { return {r.x + x, r.y + y, r.width, r.height}; }
};

}  // namespace tess::input_method
