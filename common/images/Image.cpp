/*
 * Deletes an image's bitmaps and clears the handles, so repeating it does nothing.
 */
#include "common/images/Image.h"

namespace tess {

void Image::destroy() {
    if (colour) {
        DeleteObject(colour);
        colour = nullptr;
    }
    if (mask) {
        DeleteObject(mask);
        mask = nullptr;
    }
}

}  // namespace tess
