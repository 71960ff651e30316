// A font object: the logical font it was made from and the sized face that
// renders it. Fonts with equal descriptions share one face and its glyphs.
#pragma once

#include <memory>

#include "../HandleTable.h"
#include "FontFace.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

class Font : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::Font;
    Font(const LOGFONTW& lf, std::shared_ptr<FontFace> f)
        : HandleObject(kKind), logfont(lf), face(std::move(f)) {}

    LOGFONTW logfont;
    std::shared_ptr<FontFace> face;
    bool stock = false;
};

}  // namespace tess::platform::gdi
