// The keyboard skin: looks and key geometry read from one XML file in the
// resource folder ("good_skin.xml"). Init turns the file into what the
// keyboard draws and hit-tests with: the picture sheet, four pictures per
// key kind (keyboard and lens, normal and pressed) with their text areas,
// the three lens pictures, the fonts, the rows of keys with their places on
// the keyboard and in the lens, the arrow faces of the extra mode and the
// extra mode's own character rows, on one page or two.
//
// The file, in short (names are matched exactly):
//
//   <skin ImageFile="sheet">
//     <button_skins font_name= font_keyboard_size= font_zoom_size= resolution=>
//       <KIND k_n="8 integers" k_p= z_n= z_p=/>     one per kind, numbered 0, 1, ...
//     </button_skins>
//     <zoom_background border= border_mask= background_mask=/>
//     <extra_layout>
//       <row type="KIND"><key type= shift_type= with_shift=>c</key>...</row>
//     </extra_layout>
//     <extra_layout2>                                optional second page
//       <row><key with_shift=>c</key>...</row>
//     </extra_layout2>
//   </skin>
//
// The keys, their kinds and places are those of "extra_layout"; the second
// page gives only other characters for them, read by the same rules (one
// character per key, a longer text is a blank), so a page with more rows or
// keys than the keyboard has only adds characters no key shows.
//
// Every node counts, comments and processing instructions included, as the
// platform's document model shows them: a comment among the kinds is a kind
// without pictures and stops loading.
//
// One MySkin lives in the input method object; it is filled once and only
// read afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/images/Picture.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/KeyPos.h"
#include "resources/skin/SkinKeyRecord.h"

namespace tess {

namespace xml {
class XmlNode;
}

class MySkin {
  public:
    MySkin();

    // Reads the resource folder's `file_name`; true when every step
    // succeeded (and then `valid`). Each step is timed in the log, and every
    // failure logs what failed.
    bool Init(const std::u16string& file_name);

    // The number of kind `name`; a name that is no kind is added as kind 0.
    int32_t kind_number(const std::u16string& name);
    // The place of the last key of kind `name` (its type or shift type).
    std::optional<KeyPos> key_place(const std::u16string& name) const;
    // For the four arrow kinds their arrow record, else the key at the
    // kind's place; nothing when there is none.
    std::optional<SkinKeyRecord> key_record(const std::u16string& name) const;
    // Right and bottom edge of the last key of the last row that has keys,
    // on the keyboard and in the lens; (0, 0) without keys.
    SkinPoint keyboard_size() const;
    SkinPoint lens_keyboard_size() const;

    std::u16string sheet_name;
    std::u16string file_name;
    std::u16string resolution = u"unknown";
    std::u16string font_name = u"Tahoma";
    uint32_t keyboard_font_size = 10;
    uint32_t lens_font_size = 15;

    std::vector<std::vector<SkinKeyRecord>> key_rows;
    std::map<std::u16string, SkinKeyRecord> arrow_records;
    Picture lens_border, lens_border_mask, lens_background_mask;
    std::map<std::u16string, int32_t> kind_numbers;
    // Kind names in kind-number order, as the file lists them.
    std::vector<std::u16string> kind_names;
    std::map<std::u16string, KeyPos> key_places;
    // Indexed by kind number.
    std::vector<Picture> keyboard_normal, keyboard_pressed, lens_normal, lens_pressed;
    std::vector<SkinTextArea> keyboard_text_areas, lens_text_areas;
    MyLayout extra_layout;
    // The extra mode's second page; none when the skin has no "extra_layout2".
    std::optional<MyLayout> extra_layout2;
    bool valid = false;

  private:
    bool readSkinsNode(const xml::XmlNode& node, uint32_t start);
    bool readZoomBackgroundNode(const xml::XmlNode& node, uint32_t start);
    bool readExtraLayout(const xml::XmlNode& node, uint32_t start);
    void readSecondExtraPage(const xml::XmlNode& node, uint32_t start);
    // The kind number of a name without adding it: 0 for no kind.
    int32_t kind_of(const std::optional<std::u16string>& name) const;

    int scale_ = 1;
};

}  // namespace tess
