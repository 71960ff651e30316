// The drawing context of one picture pass: the destination, the image's
// colour bitmap and its mask (if any) selected into memory contexts, and
// the raster operation for copies without a mask. Its primitives are the
// pieces nine-grid drawing is made of; source coordinates are in the image,
// destination coordinates in the destination context.
#pragma once

#include <windows.h>

namespace tess {

struct Area {
    int x, y, width, height;
};

class PictureDrawContext {
  public:
    // `mask` may be null.
    PictureDrawContext(HDC destination, HDC colour, HDC mask, DWORD rop = SRCCOPY)
        : destination_(destination), colour_(colour), mask_(mask), rop_(rop) {}

    // With a mask: the mask OR-ed in (SRCPAINT), then the colour AND-ed
    // (SRCAND); without: the colour with the context's operation.
    void maskedCopy(const Area& to, POINT from) const;
    // The same, stretching the source area over the destination area.
    void maskedStretch(const Area& to, const Area& from) const;
    // Copies of the source area, left to right and top to bottom from the
    // destination's corner, the last column and row cut to what remains.
    void tile(const Area& to, const Area& from) const;
    // A vertical line of `length` pixels down from (x, y) in the colour of
    // the source pixel, unless the mask there is not white.
    void pixelLine(int x, int y, int length, POINT from) const;
    // The area in the colour of the source pixel, unless the mask there is
    // black.
    void pixelFill(const Area& to, POINT from) const;

  private:
    void fill(const RECT& rect, POINT from) const;

    HDC destination_;
    HDC colour_;
    HDC mask_;
    DWORD rop_;
};

}  // namespace tess
