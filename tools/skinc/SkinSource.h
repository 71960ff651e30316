// The readable form of a binary skin, as the skin compiler reads it and the
// writer lays it out. See README.md in this folder for the text format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "skin/format/SkinBlob.h"

namespace tess::skinc {

struct PropertySource {
    skin::PropertyType type = skin::PropertyType::Integer;
    std::u16string name;
    int32_t integer = 0;                 // Integer
    int16_t x = 0, y = 0;                // Point
    std::u16string text;                 // String
    std::array<uint16_t, 8> geometry{};  // Picture: A, B, C, D
    uint32_t index = 0;                  // Picture: picture index; Font: font index
    bool stretch = false;                // Picture
    std::array<uint8_t, 4> color{};      // Color
    int line = 0;
};

struct NodeSource {
    std::u16string name;
    std::vector<PropertySource> properties;
    int line = 0;
};

struct FormSource : NodeSource {
    std::vector<NodeSource> controls;
    std::vector<std::pair<std::u16string, std::u16string>> auto_controls;  // name, class
};

struct SkinSource {
    std::u16string name;
    std::u16string devices;
    std::vector<skin::Resolution> resolutions;
    std::vector<std::u16string> pictures;  // the picture list, in index order
    std::vector<std::u16string> fonts;     // the font descriptions, in index order
    std::vector<FormSource> forms;
    std::vector<NodeSource> kinds;

    // Where each of the above was written, for messages: the line of the
    // statement, or of the first use of a picture or font.
    int name_line = 0;
    int devices_line = 0;
    std::vector<int> resolution_lines;
    std::vector<int> picture_lines;
    std::vector<int> font_lines;
};

// A parse, layout or packing failure, with the 1-based source line it
// concerns.
struct SkinError {
    int line = 0;
    std::string message;
};

}  // namespace tess::skinc
