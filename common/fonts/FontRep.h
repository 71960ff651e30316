// A created font: one font handle made from a FontDesc, deleted with it.
// When creation fails the FontRep holds no font, and text drawn with it
// draws nothing.
#pragma once

#include <windows.h>

#include "common/fonts/FontDesc.h"

namespace tess {

class FontRep {
  public:
    explicit FontRep(const FontDesc& desc);
    ~FontRep();
    FontRep(const FontRep&) = delete;
    FontRep& operator=(const FontRep&) = delete;

    HFONT handle() const { return font_; }

    // The logical height for a description: −((size × scale × 96 + 36) ÷ 72),
    // in pixels whatever the screen's resolution (the scale carries it).
    static LONG log_height(const FontDesc& desc);

  private:
    HFONT font_ = nullptr;
};

}  // namespace tess
