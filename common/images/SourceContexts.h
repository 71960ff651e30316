// The memory contexts that hold a picture's colour image and mask while it
// is drawn. Made once and kept: a context costs more to make than a small
// button costs to draw. A selection puts the bitmaps in and, when it ends,
// the previous objects back, so no bitmap stays selected between draws.
// User-interface thread only; draws do not nest.
#pragma once

#include <windows.h>

namespace tess {

class SourceSelection {
  public:
    // Either bitmap may be null; its context is then null too.
    SourceSelection(HBITMAP colour, HBITMAP mask);
    ~SourceSelection();
    SourceSelection(const SourceSelection&) = delete;
    SourceSelection& operator=(const SourceSelection&) = delete;

    HDC colour() const { return colour_; }
    HDC mask() const { return mask_; }

  private:
    HDC colour_ = nullptr;
    HDC mask_ = nullptr;
    HGDIOBJ colour_previous_ = nullptr;
    HGDIOBJ mask_previous_ = nullptr;
};

}  // namespace tess
