// Drawing a picture whose image has an 8-bit alpha mask: the image and its
// weights go through the nine-grid and are blended into the destination
// (AlphaBlend.h). Where the image's pixels are at hand and the drawing is a
// product of its axes (NineGridMap.h), each destination row is blended
// straight from one row of the image laid out through the map, so no
// picture of the drawn size is ever made; otherwise the colour and alpha
// images are drawn through the nine-grid's block transfers onto scratch
// surfaces first. Both routes give the same bytes.
#pragma once

#include <windows.h>

#include "common/images/Image.h"
#include "common/images/Picture.h"

namespace tess {

// Draws `picture` (whose `image` has an alpha mask) into (x, y, width,
// height) of `destination`, within its clip.
void drawAlphaPicture(const Picture& picture, const Image& image, HDC destination, int x, int y,
                      int width, int height);

// The same through the block transfers alone: the route of images without
// a pixel view, and the reference the other route is checked against.
void drawAlphaPictureThroughTransfers(const Picture& picture, const Image& image, HDC destination,
                                      int x, int y, int width, int height);

}  // namespace tess
