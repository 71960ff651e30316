// The keyboard's view of the skin record.
#include "input_method/SkinAccess.h"

#include "resources/skin/MySkin.h"

namespace tess::input_method {

namespace {

// A kind the skin has no entry for gives an empty box instead of reading past the end.
SkinTextArea boxOf(const std::vector<SkinTextArea>& areas, int type) {
    if (type < 0 || type >= static_cast<int>(areas.size())) {
        return {};
    }
    return areas[type];
}

// Follows the same range rule as boxOf; p1 is the corner where the face starts on the sheet.
SkinPoint cornerOf(const std::vector<Picture>& pictures, int type) {
    if (type < 0 || type >= static_cast<int>(pictures.size())) {
        return {};
    }
    const auto p1 = pictures[type].p1();
    return {p1.x, p1.y};
}

SIZE sizeOf(SkinPoint corner) {
    return {corner.x, corner.y};
}

}  // namespace

const SkinKeyRecord* skinKeyAt(const MySkin& skin, KeyPos pos) {
    if (pos.row < 0 || pos.row >= static_cast<int>(skin.key_rows.size())) {
        return nullptr;
    }
    const auto& row = skin.key_rows[pos.row];
    // Rows may differ in length, so the column is checked against its own row. The pointer refers
    // into the skin and lasts only as long as its key rows stay unchanged.
    if (pos.column < 0 || pos.column >= static_cast<int>(row.size())) {
        return nullptr;
    }
    return &row[pos.column];
}

int skinTypeOf(MySkin& skin, const std::u16string& name) {
    return skin.kind_number(name);
}

std::u16string skinKindName(const MySkin& skin, int type) {
    if (type < 0 || type >= static_cast<int>(skin.kind_names.size())) {
        return {};
    }
    return skin.kind_names[type];
}

KeyPos skinPlaceOf(const MySkin& skin, const std::u16string& name) {
    // An absent kind becomes KeyPos::none(), so callers test isNone() rather than an optional.
    return skin.key_place(name).value_or(KeyPos::none());
}

KeyFaces skinFaces(const MySkin& skin, int type) {
    return {cornerOf(skin.keyboard_normal, type), cornerOf(skin.keyboard_pressed, type),
            cornerOf(skin.lens_normal, type), cornerOf(skin.lens_pressed, type)};
}

SkinTextArea skinKeyboardTextBox(const MySkin& skin, int type) {
    return boxOf(skin.keyboard_text_areas, type);
}

SkinTextArea skinZoomTextBox(const MySkin& skin, int type) {
    return boxOf(skin.lens_text_areas, type);
}

// Page 1 is there for every skin; page 2 only when the optional holds a layout, which agrees with
// skinExtraPages. Any other number gives null. The layout stays the skin's own.
const MyLayout* skinExtraPage(const MySkin& skin, int page) {
    if (page == 1) {
        return &skin.extra_layout;
    }
    return page == 2 && skin.extra_layout2 ? &*skin.extra_layout2 : nullptr;
}

int skinExtraPages(const MySkin& skin) {
    return skin.extra_layout2 ? 2 : 1;
}

std::u16string skinFontName(const MySkin& skin) {
    return skin.font_name;
}

int skinKeyboardFontSize(const MySkin& skin) {
    // The cast drops any fraction, so 12.7 would become 12.
    return static_cast<int>(skin.keyboard_font_size);
}

int skinZoomFontSize(const MySkin& skin) {
    return static_cast<int>(skin.lens_font_size);
}

SIZE skinLensSize(const MySkin& skin) {
    return skin.lens_border_mask.size();
}

SIZE skinKeyboardSize(const MySkin& skin) {
    return sizeOf(skin.keyboard_size());
}

SIZE skinZoomKeyboardSize(const MySkin& skin) {
    return sizeOf(skin.lens_keyboard_size());
}

// Each step towards the picture is checked: a first key, a kind within range, an image. The handle
// returned is the image's own bitmap, not a copy, so a caller must not delete it.
HBITMAP skinSheet(const MySkin& skin) {
    if (skin.key_rows.empty() || skin.key_rows[0].empty()) {
        return nullptr;
    }
    const int type = skin.key_rows[0][0].type;
    if (type < 0 || type >= static_cast<int>(skin.keyboard_normal.size())) {
        return nullptr;
    }
    const Image* image = skin.keyboard_normal[type].image();
    return image ? image->colour : nullptr;
}

}  // namespace tess::input_method
