// Writes a canvas as an 8-bit RGB PNG (non-interlaced), the plainest form
// that every PNG reader handles.
#pragma once

#include <string>

#include "tools/artgen/Canvas.h"

namespace tess::artgen {

bool write_png(const std::string& path, const Canvas& canvas);

}  // namespace tess::artgen
