// A skin's font description: height, bold, italic and underline flags and a
// face name, separated by blanks ("12 1 0 0 Tahoma"). Fields that are
// missing keep their defaults; see parse_font_description.
#pragma once

#include <string>
#include <string_view>

namespace tess::skin {

struct FontDescription {
    int height = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::u16string face = u"Tahoma";

    bool operator==(const FontDescription&) const = default;
};

// Reads the four numbers in order (blanks, an optional sign, digits). A field
// of blanks only, or the end of the text, stops the parse with that field and
// the later ones at their defaults; a field with text but no digit stops it
// too, and makes the height 0 when it was the height. After all four numbers
// the rest of the text, blanks skipped, is the face (possibly empty).
FontDescription parse_font_description(std::u16string_view text);

}  // namespace tess::skin
