// The decompressor's size request: a percentage, then a box the image must
// fit in (aspect kept). Shrinking takes the nearest source pixel, which is
// enough for previews; the system asks for 100 % and a 10000-pixel box, so
// its pictures pass through untouched.
#pragma once

#include "DecodedImage.h"

namespace tess::platform {

// False when the request is invalid (scale outside 1..100, box below 1).
bool scale_to_fit(DecodedImage& image, int scale_percent, int max_width, int max_height);

}  // namespace tess::platform
