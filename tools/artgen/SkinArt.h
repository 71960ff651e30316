// The pictures of the settings program's skins ("skins/vantor.skin" and
// "skins/dialogs/dialogs.skin"): buttons, tabs, the language chooser's
// arrows and field, the layout list with its check marks and scroll bars,
// and the dialog frame. Each is drawn afresh for 96 and 192 DPI in the
// keyboard's palette and corner radius, never enlarged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace tess::artgen {

struct SkinPicture {
    // Folder below the resource tree's "skins/" ("" or "dialogs") and the
    // picture name the skin source uses.
    std::string folder, name;
    // Size on a 96-DPI screen.
    int width = 0, height = 0;
    // Paints the picture with `unit` device pixels per design pixel.
    std::function<void(Canvas&, double unit)> paint;
};

class SkinArt {
  public:
    static const std::vector<SkinPicture>& pictures();
    // The picture drawn for `scale` (1 or 2).
    static Canvas draw(const SkinPicture& picture, int scale);
};

}  // namespace tess::artgen
