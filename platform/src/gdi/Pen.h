// A pen object: style, width in pixels and colour.
#pragma once

#include "../HandleTable.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

class Pen : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::Pen;
    Pen(int style_, int width_, COLORREF colour_)
        : HandleObject(kKind), style(style_), width(width_), colour(colour_) {}

    int style;
    int width;
    COLORREF colour;
    bool stock = false;
};

}  // namespace tess::platform::gdi
