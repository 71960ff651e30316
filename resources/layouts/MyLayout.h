// The layout record the keyboard draws and types from: a short caption and
// the characters of the three character rows, as read and in upper case.
#pragma once

#include <string>
#include <vector>

namespace tess {

class MyLayout {
  public:
    // Fills the record from "layouts/" + name + ".lay". A layout file that
    // gives no keys (missing, empty, all comments, or a name that would
    // lead outside "layouts/") leaves three empty rows and makes English the
    // only active layout, writing the default English file if there is
    // none; the next layout step then reads it. Always true.
    bool Init(const std::u16string& layout_name);

    bool valid = false;
    std::u16string short_caption;
    // "line1", "line2", "line3", in that order.
    std::vector<std::u16string> rows;
    // The same rows in upper case.
    std::vector<std::u16string> shifted_rows;
    std::u16string name;
};

}  // namespace tess
