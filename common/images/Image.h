// One cached image: its colour bitmap and the optional mask that gives its
// transparency, either two-colour (white opaque, black transparent; the
// colour bitmap is white where transparent) or 8-bit alpha (the mask's
// first byte). Owned by the image cache, which deletes the bitmaps when the
// last picture lets go.
#pragma once

#include <windows.h>

namespace tess {

struct Image {
    // Size of the colour bitmap as it was loaded, before any enlargement by
    // the scale.
    int width = 0;
    int height = 0;
    HBITMAP colour = nullptr;
    HBITMAP mask = nullptr;
    bool alpha = false;
    int scale = 1;
    // How many times the held bitmaps were enlarged from width × height:
    // the scale for an image loaded at 1 and blown up, 1 for an image held
    // as loaded (scale 1, or a variant drawn for its scale).
    int enlarged_by = 1;

    bool has_bitmap() const { return colour != nullptr; }
    // The size of the colour bitmap as it is held.
    SIZE bitmap_size() const { return {width * enlarged_by, height * enlarged_by}; }
    // Deletes both bitmaps.
    void destroy();
};

}  // namespace tess
