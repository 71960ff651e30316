// A brush object: a solid colour, or the null brush that paints nothing.
#pragma once

#include "../HandleTable.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

class Brush : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::Brush;
    Brush(UINT style_, COLORREF colour_) : HandleObject(kKind), style(style_), colour(colour_) {}

    UINT style;
    COLORREF colour;
    bool stock = false;
};

}  // namespace tess::platform::gdi
