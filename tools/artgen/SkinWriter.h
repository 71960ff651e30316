// Writes the keyboard skin description for a sheet layout: fonts, the kinds
// with their four pictures, the lens pictures and the extra layout. The
// picture geometry comes from the same layout the sheet is painted from.
#pragma once

#include <string>

#include "tools/artgen/KeyboardDesign.h"

namespace tess::artgen {

// The whole document, UTF-8.
std::string skin_xml(const SheetLayout& layout);

}  // namespace tess::artgen
