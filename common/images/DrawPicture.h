// Drawing a picture into a rectangle with nine-grid scaling: corners at
// their own size, edges stretched or tiled along one axis and the centre
// along both, borders shrunk evenly when the rectangle is too small for
// them. A two-colour mask works through raster operations; an 8-bit alpha
// mask through a per-pixel blend in 32-bit memory. The same geometry
// answers whether a point of the drawn picture is transparent.
#pragma once

#include <windows.h>

#include "common/fonts/ClipCanvas.h"
#include "common/images/Picture.h"
#include "common/images/PictureDrawContext.h"

namespace tess {

// Draws `picture` into (at, at + size) of the canvas, within its clip;
// nothing without a bitmap or for an empty rectangle.
void drawPicture(const Picture& picture, ClipCanvas& canvas, POINT at, SIZE size);
// The same on a bare device context, with whatever clip it has.
void drawPicture(const Picture& picture, HDC destination, POINT at, SIZE size);

// True when `picture` drawn into `rect` would not cover `point`.
bool isTransparent(const Picture& picture, ClipCanvas& canvas, const RECT& rect, POINT point);
bool isTransparent(const Picture& picture, HDC reference, const RECT& rect, POINT point);

// The nine-grid steps with an already prepared context, into (x1, y1) to
// (x2, y2); `scale` is the width of one logical pixel of the image.
void drawNineGrid(const PictureDrawContext& context, const Picture& picture, int scale, int x1,
                  int y1, int x2, int y2);

}  // namespace tess
