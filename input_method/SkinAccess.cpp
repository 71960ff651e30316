// The keyboard's view of the skin record.
#include "input_method/SkinAccess.h"

#include "resources/skin/MySkin.h"

namespace tess::input_method {

namespace {

KeyRect rectOf(const SkinRect& r) {
    return {r.x, r.y, r.width, r.height};
}

SheetPoint pointOf(const SkinPoint& p) {
    return {p.x, p.y};
}

KeyRecord recordOf(const SkinKeyRecord& k) {
    return {k.kind,
            rectOf(k.lens),
            rectOf(k.keyboard),
            pointOf(k.keyboard_normal),
            pointOf(k.keyboard_pressed),
            pointOf(k.lens_normal),
            pointOf(k.lens_pressed)};
}

TextBox boxOf(const std::vector<SkinTextArea>& areas, int type) {
    if (type < 0 || type >= static_cast<int>(areas.size())) {
        return {};
    }
    const SkinTextArea& a = areas[type];
    return {a.dx, a.dy, a.width, a.height};
}

SheetPoint cornerOf(const std::vector<Picture>& pictures, int type) {
    if (type < 0 || type >= static_cast<int>(pictures.size())) {
        return {};
    }
    const auto p1 = pictures[type].p1();
    return {p1.x, p1.y};
}

}  // namespace

SIZE lastKeyCorner(const std::vector<std::vector<KeyRecord>>& rows, bool zoom) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!row->empty()) {
            const KeyRect& r = zoom ? row->back().zoom_rect : row->back().keyboard_rect;
            return {r.x + r.w, r.y + r.h};
        }
    }
    return {0, 0};
}

SkinKeys readSkinKeys(const MySkin& skin) {
    SkinKeys keys;
    keys.rows.reserve(skin.key_rows.size());
    for (const auto& row : skin.key_rows) {
        std::vector<KeyRecord>& out = keys.rows.emplace_back();
        out.reserve(row.size());
        for (const SkinKeyRecord& key : row) {
            out.push_back(recordOf(key));
        }
    }
    for (const auto& [name, key] : skin.arrow_records) {
        keys.arrows[name] = recordOf(key);
    }
    return keys;
}

int skinTypeOf(MySkin& skin, const std::u16string& name) {
    return skin.kind_number(name);
}

KeyPos skinPlaceOf(const MySkin& skin, const std::u16string& name) {
    const auto place = skin.key_place(name);
    return place ? KeyPos{place->row, place->position} : KeyPos::none();
}

KeyFaces skinFaces(const MySkin& skin, int type) {
    return {cornerOf(skin.keyboard_normal, type), cornerOf(skin.keyboard_pressed, type),
            cornerOf(skin.lens_normal, type), cornerOf(skin.lens_pressed, type)};
}

TextBox skinKeyboardTextBox(const MySkin& skin, int type) {
    return boxOf(skin.keyboard_text_areas, type);
}

TextBox skinZoomTextBox(const MySkin& skin, int type) {
    return boxOf(skin.lens_text_areas, type);
}

const MyLayout& skinExtraLayout(const MySkin& skin) {
    return skin.extra_layout;
}

std::u16string skinFontName(const MySkin& skin) {
    return skin.font_name;
}

int skinKeyboardFontSize(const MySkin& skin) {
    return static_cast<int>(skin.keyboard_font_size);
}

int skinZoomFontSize(const MySkin& skin) {
    return static_cast<int>(skin.lens_font_size);
}

SIZE skinLensSize(const MySkin& skin) {
    return skin.lens_border_mask.size();
}

HBITMAP skinSheet(const MySkin& skin) {
    if (skin.key_rows.empty() || skin.key_rows[0].empty()) {
        return nullptr;
    }
    const int type = skin.key_rows[0][0].kind;
    if (type < 0 || type >= static_cast<int>(skin.keyboard_normal.size())) {
        return nullptr;
    }
    const Image* image = skin.keyboard_normal[type].image();
    return image ? image->colour : nullptr;
}

}  // namespace tess::input_method
