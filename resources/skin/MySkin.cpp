/*
 * Reads a skin's XML into pictures, sizes and key rows, then answers lookups by kind name from
 * them. The order of the steps matters: the kinds are read first, because the key rows take their
 * numbers, sizes and sheet corners from them. Key places are not in the file but are summed up
 * from picture sizes, left to right and top to bottom. The kind number is the shared index that
 * ties a key to its four pictures and two text areas. A step that fails ends the load with the
 * valid mark still false, though members filled before it keep their contents.
 */
#include "resources/skin/MySkin.h"

#include <windows.h>

#include <limits>
#include <vector>

#include "common/fonts/ScreenScale.h"
#include "common/log/Log.h"
#include "common/paths/AppPaths.h"
#include "common/paths/ExpandPath.h"
#include "common/text_files/File.h"
#include "common/text_files/LeadingInteger.h"
#include "common/xml/XmlDocument.h"
#include "resources/skin/KeyKinds.h"

namespace tess {
namespace {

double seconds_since(DWORD start) {
    return static_cast<DWORD>(GetTickCount() - start) / 1000.0;
}

// Differences and sums of coordinates are taken in 64 bits and must come
// back into 32: a skin with absurd numbers fails instead of wrapping round.
bool fits(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Index 0 to 2 picks P1 to P3 and any other value P4; callers here pass 0 to 3.
SkinPoint corner(const Picture& picture, int index) {
    const POINT p = index == 0   ? picture.p1()
                    : index == 1 ? picture.p2()
                    : index == 2 ? picture.p3()
                                 : picture.p4();
    return {p.x, p.y};
}

// The offset of the text area (P2, P3) from P1, and its size.
std::optional<SkinTextArea> text_area(const Picture& picture) {
    // With P1 (10, 20), P2 (14, 26) and P3 (44, 50) the label box starts at (4, 6) inside the key
    // and is 30 wide and 24 high. One operand of each difference is widened first, so the
    // subtraction itself cannot overflow before the range check.
    const SkinPoint p1 = corner(picture, 0), p2 = corner(picture, 1), p3 = corner(picture, 2);
    const int64_t v[4] = {int64_t{p2.x} - p1.x, int64_t{p2.y} - p1.y, int64_t{p3.x} - p2.x,
                          int64_t{p3.y} - p2.y};
    for (const int64_t x : v) {
        if (!fits(x)) {
            return std::nullopt;
        }
    }
    return SkinTextArea{static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]),
                        static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3])};
}

// The size P4 - P1 of a picture, or nothing when it does not fit.
std::optional<SkinPoint> size_of(const Picture& picture) {
    // P1 (10, 20) and P4 (50, 70) give a size of 40 by 50. Nothing forbids a negative size here;
    // only the 32-bit range is checked.
    const SkinPoint p1 = corner(picture, 0), p4 = corner(picture, 3);
    const int64_t w = int64_t{p4.x} - p1.x, h = int64_t{p4.y} - p1.y;
    if (!fits(w) || !fits(h)) {
        return std::nullopt;
    }
    return SkinPoint{static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

// Right and bottom edge of the last key of the last row that has keys: a
// comment or an empty row at the end of the rows has no key to measure, and
// the keyboard's key lookup and lens skip such rows as well.
SkinPoint last_key_corner(const std::vector<std::vector<SkinKeyRecord>>& rows,
                          SkinRect SkinKeyRecord::*rect) {
    // Walks the rows from the bottom up and stops at the first one with a key. The member pointer
    // selects the keyboard or the lens rectangle, so both sizes follow the same rule. A last key
    // at (80, 100) of 40 by 50 gives (120, 150).
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!row->empty()) {
            const SkinRect& r = row->back().*rect;
            return {r.x + r.width, r.y + r.height};
        }
    }
    return {};
}

// What one key of an extra page types, without and with shift. A key
// whose text is longer than one character (a function's name, such as
// "space") types a blank either way.
struct KeyTexts {
    std::u16string text, shifted;
};

// Both texts start as a blank, so a key without text or without a shifted text still adds a
// character to its row. The row and column serve only the log line.
KeyTexts key_texts(const xml::XmlNode& key, int32_t r, int32_t k) {
    KeyTexts out{std::u16string(1, u' '), std::u16string(1, u' ')};
    if (const std::optional<std::u16string> content = key.text()) {
        out.text = *content;
    } else {
        get_log()
            .write(u"(MyLayout::Init) button no text ")
            .write(r)
            .write(u", ")
            .write(k)
            .write(u"\n");
    }
    if (const std::optional<std::u16string> with_shift = key.attribute(u"with_shift")) {
        out.shifted = *with_shift;
    }
    // The length of the unshifted text decides for both: "space" turns the two texts into blanks
    // even when the key has a shifted text of its own.
    if (out.text.size() > 1) {
        out.text.assign(1, u' ');
        out.shifted.assign(1, u' ');
    }
    return out;
}

}  // namespace

MySkin::MySkin() = default;

// A missing name and an unknown name both give 0, which is also the number of the first kind in
// the file, so the result alone cannot tell them apart.
int32_t MySkin::kind_of(const std::optional<std::u16string>& name) const {
    if (!name) {
        return 0;
    }
    const auto it = kind_numbers.find(*name);
    return it == kind_numbers.end() ? 0 : it->second;
}

// An existing number is kept, as the insertion does nothing when the name is there. A new name
// enters only the number table; the name list and the pictures do not grow with it.
int32_t MySkin::kind_number(const std::u16string& name) {
    return kind_numbers.try_emplace(name, 0).first->second;
}

std::optional<KeyPos> MySkin::key_place(const std::u16string& name) const {
    const auto it = key_places.find(name);
    if (it == key_places.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<SkinKeyRecord> MySkin::key_record(const std::u16string& name) const {
    // An arrow that shares a key with another kind has its own faces, so the record at the key's
    // place would show the wrong ones. Arrows are therefore looked up only among the arrow
    // records, which are filled from shift types.
    if (key_kind::isArrow(name)) {
        const auto it = arrow_records.find(name);
        if (it == arrow_records.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    const std::optional<KeyPos> place = key_place(name);
    // The place and the rows are separate public members, so the place is checked against the rows
    // before use. The sign test has to come before the cast, which would turn -1 into a huge
    // index.
    if (!place || place->row < 0 || static_cast<std::size_t>(place->row) >= key_rows.size()) {
        return std::nullopt;
    }
    const std::vector<SkinKeyRecord>& row = key_rows[static_cast<std::size_t>(place->row)];
    if (place->column < 0 || static_cast<std::size_t>(place->column) >= row.size()) {
        return std::nullopt;
    }
    return row[static_cast<std::size_t>(place->column)];
}

SkinPoint MySkin::keyboard_size() const {
    return last_key_corner(key_rows, &SkinKeyRecord::keyboard_rect);
}

SkinPoint MySkin::lens_keyboard_size() const {
    return last_key_corner(key_rows, &SkinKeyRecord::zoom_rect);
}

bool MySkin::Init(const std::u16string& name) {
    const DWORD start = GetTickCount();
    get_log().write(u"(MySkin::Init) ").write(name).write(u"\n");
    // Everything read from an earlier file goes, so that no kind, place or
    // row of it outlives its pictures.
    *this = MySkin();
    file_name = name;

    const std::u16string path = resource_root() + name;
    xml::XmlDocument doc;
    File file(path, FileMode::Read);
    std::vector<std::uint8_t> bytes;
    bool loaded = false;
    // The size limit is tested before the buffer is allocated, so an oversized file costs no
    // memory. A read that returns fewer bytes than the file's size counts as a failure, and then
    // the parser is not run.
    if (file.is_open() && file.size() <= xml::XmlDocument::kMaxBytes) {
        bytes.resize(file.size());
        loaded = file.read(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size() &&
                 doc.parse(bytes);
    }
    if (!loaded) {
        get_log()
            .write(u"Error(MySkin::Init) cannot create XML ")
            .write(expand_path(path))
            .write(u"\n");
        return false;
    }

    const xml::XmlNode skin = doc.root().child(u"skin");
    sheet_name = skin.attribute(u"ImageFile").value_or(u"");

    // The same start time goes to each step, so the times in the log are counted from the start of
    // Init and are not the lengths of single steps.
    if (!readSkinsNode(skin.child(u"button_skins"), start)) {
        get_log().write(u"Error(MySkin:Init) failed at readSkinsNode\n");
        return false;
    }
    if (!readZoomBackgroundNode(skin.child(u"zoom_background"), start)) {
        get_log().write(u"Error(MySkin:Init) failed at readZoomBackgroundNode\n");
        return false;
    }
    if (!readExtraLayout(skin.child(u"extra_layout"), start)) {
        get_log().write(u"Error(MySkin:Init) failed at readExtraLayout\n");
        return false;
    }
    // Only this page may be missing; without it the second page stays unset and the load still
    // succeeds.
    if (const xml::XmlNode page = skin.child(u"extra_layout2")) {
        readSecondExtraPage(page, start);
    }
    get_log().write(u"(MySkin::Init)").write(seconds_since(start)).write(u"\n");
    // Set last, after every step that can fail, so the mark is never true for a partly read skin.
    valid = true;
    return true;
}

bool MySkin::readSkinsNode(const xml::XmlNode& node, uint32_t start) {
    font_name = node.attribute(u"font_name").value_or(u"Tahoma");
    // The fallback is used both when the attribute is absent and when no integer can be read from
    // it.
    auto size_or = [&node](const char16_t* attribute, uint32_t fallback) {
        const std::optional<std::u16string> text = node.attribute(attribute);
        std::size_t pos = 0;
        const std::optional<int32_t> value = text ? read_leading_int32(*text, pos) : std::nullopt;
        return value ? static_cast<uint32_t>(*value) : fallback;
    };
    keyboard_font_size = size_or(u"font_keyboard_size", 10);
    lens_font_size = size_or(u"font_zoom_size", 15);
    resolution = node.attribute(u"resolution").value_or(u"unknown");

    // Must be set before the loop, which hands it to each kind picture; key sizes and text areas
    // are then measured from those pictures.
    scale_ = screen_scale_factor();

    const std::u16string folder = resource_root();
    std::vector<Picture>* const sequences[4] = {&keyboard_normal, &keyboard_pressed, &lens_normal,
                                                &lens_pressed};
    const char16_t* const attributes[4] = {u"k_n", u"k_p", u"z_n", u"z_p"};
    int32_t number = 0;
    // The number goes up with every node, and each full pass adds one entry to the name list, the
    // four picture lists and the two text area lists. This keeps them all indexed by kind number.
    // If a name occurs twice, the number table keeps the later number, while both entries stay in
    // the lists.
    for (xml::XmlNode kind = node.first_child(); kind; kind = kind.next_sibling(), ++number) {
        const std::u16string name = kind.name();
        kind_numbers[name] = number;
        kind_names.push_back(name);
        for (int i = 0; i < 4; ++i) {
            const std::optional<std::u16string> value = kind.attribute(attributes[i]);
            if (!value) {
                get_log()
                    .write(u"(MySkin::readSkinsNode) failed at node ")
                    .write(name)
                    .write(u"\n");
                return false;
            }
            // The picture's description is the attribute's text, then " s " and the sheet name, so
            // all kinds refer to the one sheet named at the root.
            Picture picture(*value + u" s " + sheet_name, folder, scale_);
            if (picture.image() && !picture.has_bitmap()) {
                get_log().write(u"Error(MySkin::Init) !valid file \n");
                return false;
            }
            sequences[i]->push_back(std::move(picture));
        }
        // Measured on the normal pictures just added, so the lists cannot be empty here. The
        // pressed pictures get no text areas of their own.
        const std::optional<SkinTextArea> keyboard_area = text_area(keyboard_normal.back());
        const std::optional<SkinTextArea> lens_area = text_area(lens_normal.back());
        if (!keyboard_area || !lens_area) {
            return false;
        }
        keyboard_text_areas.push_back(*keyboard_area);
        lens_text_areas.push_back(*lens_area);
    }
    get_log().write(u"(MySkin::Init) read skin nodes").write(seconds_since(start)).write(u"\n");
    return true;
}

bool MySkin::readZoomBackgroundNode(const xml::XmlNode& node, uint32_t start) {
    struct LensPicture {
        const char16_t* attribute;
        Picture* picture;
        const char16_t* missing;
        const char16_t* unloadable;
    };
    const LensPicture pictures[3] = {
        {u"border", &lens_border, u"Error(MySkin:Init) <zoom_background> border attribute\n",
         u"Error(MySkin:Init) failed at zoom_background node\n"},
        {u"border_mask", &lens_border_mask,
         u"Error(MySkin:Init) <zoom_background> border_mask attribute\n",
         u"Error(MySkin:Init) failed at zoom_background node\n"},
        {u"background_mask", &lens_background_mask,
         u"Error(MySkin:Init) <zoom_background> background_mask attribute\n",
         u"Error(MySkin:Init) failed at zoom_background mask node\n"},
    };
    const std::u16string folder = resource_root();
    // Each picture is stored straight into its member through the table, so when a later one fails
    // the earlier ones stay filled; the false result is what stops the load.
    for (const LensPicture& p : pictures) {
        const std::optional<std::u16string> value = node.attribute(p.attribute);
        if (!value) {
            get_log().write(p.missing);
            return false;
        }
        // The lens is drawn at its own size on every screen: never scaled.
        *p.picture = Picture(*value + u" s " + sheet_name, folder, 1);
        if (p.picture->image() && !p.picture->has_bitmap()) {
            get_log().write(p.unloadable);
            return false;
        }
    }
    get_log()
        .write(u"(MySkin::Init) read background info")
        .write(seconds_since(start))
        .write(u"\n");
    return true;
}

bool MySkin::readExtraLayout(const xml::XmlNode& node, uint32_t start) {
    extra_layout.rows.clear();
    extra_layout.shifted_rows.clear();
    // A kind without pictures (no kinds at all, or a name that is no kind)
    // has size 0 at corner (0, 0).
    auto picture_of = [](const std::vector<Picture>& pictures, int32_t kind) -> const Picture* {
        return kind >= 0 && static_cast<std::size_t>(kind) < pictures.size()
                   ? &pictures[static_cast<std::size_t>(kind)]
                   : nullptr;
    };
    // Copies P1 of the kind's four pictures into the record, in the order keyboard normal,
    // keyboard pressed, lens normal, lens pressed.
    auto corners = [&](int32_t kind, SkinKeyRecord& record) {
        const Picture* const pics[4] = {
            picture_of(keyboard_normal, kind), picture_of(keyboard_pressed, kind),
            picture_of(lens_normal, kind), picture_of(lens_pressed, kind)};
        SkinPoint* const out[4] = {&record.sheet_k_n, &record.sheet_k_p, &record.sheet_z_n,
                                   &record.sheet_z_p};
        for (int i = 0; i < 4; ++i) {
            *out[i] = pics[i] ? corner(*pics[i], 0) : SkinPoint{};
        }
    };
    // Nothing is returned only when a size leaves 32 bits; a kind without a picture gives a valid
    // size of 0 by 0, and its key takes up no room.
    auto size = [&](const std::vector<Picture>& pictures, int32_t kind) {
        const Picture* p = picture_of(pictures, kind);
        return p ? size_of(*p) : std::optional<SkinPoint>(SkinPoint{});
    };

    // Running positions are kept in 64 bits and narrowed only after the edge check below. Keyboard
    // and lens advance separately, since their pictures differ in size.
    int64_t keyboard_y = 0, lens_y = 0;
    int32_t r = 0;
    for (xml::XmlNode row = node.first_child(); row; row = row.next_sibling(), ++r) {
        const std::optional<std::u16string> row_type = row.attribute(u"type");
        const int32_t row_kind = kind_of(row_type);
        std::vector<SkinKeyRecord> keys;
        std::u16string text_row, shifted_row;
        int64_t keyboard_x = 0, lens_x = 0;
        int64_t last_keyboard_h = 0, last_lens_h = 0;
        int32_t k = 0;
        for (xml::XmlNode key = row.first_child(); key; key = key.next_sibling(), ++k) {
            const KeyTexts texts = key_texts(key, r, k);
            const std::optional<std::u16string> own_type = key.attribute(u"type");
            const std::optional<std::u16string> shift_type = key.attribute(u"shift_type");
            // A key's own type wins over the row's. An own type that is no known kind gives kind 0
            // and does not fall back to the row's kind.
            const int32_t kind = own_type ? kind_of(own_type) : row_kind;

            const std::optional<SkinPoint> keyboard = size(keyboard_normal, kind);
            const std::optional<SkinPoint> lens = size(lens_normal, kind);
            // Every edge of the key, right and bottom included, must fit.
            if (!keyboard || !lens || !fits(keyboard_x + keyboard->x) || !fits(lens_x + lens->x) ||
                !fits(keyboard_y + keyboard->y) || !fits(lens_y + lens->y)) {
                return false;
            }
            SkinKeyRecord record;
            record.type = kind;
            // These casts lose nothing: each position is either 0 or the right or bottom edge of
            // an earlier key, which has passed the check. Keys 40 and 60 wide start at 0 and 40,
            // and the next one at 100.
            record.zoom_rect = {static_cast<int32_t>(lens_x), static_cast<int32_t>(lens_y), lens->x,
                                lens->y};
            record.keyboard_rect = {static_cast<int32_t>(keyboard_x),
                                    static_cast<int32_t>(keyboard_y), keyboard->x, keyboard->y};
            corners(kind, record);
            keys.push_back(record);

            const std::optional<std::u16string>& kind_name = own_type ? own_type : row_type;
            if (kind_name) {
                // Later keys overwrite earlier ones, so a name ends up at its last key in reading
                // order. The name is recorded as written, even when it is no kind and the key was
                // given number 0.
                key_places[*kind_name] = {r, k};
            }
            if (shift_type) {
                key_places[*shift_type] = {r, k};
                if (key_kind::isArrow(*shift_type)) {
                    // The arrow uses the same key, so it keeps both rectangles of the key's main
                    // kind; only the number and the four sheet corners change to the arrow's.
                    SkinKeyRecord arrow = record;
                    arrow.type = kind_of(shift_type);
                    corners(arrow.type, arrow);
                    arrow_records[*shift_type] = arrow;
                }
            }
            text_row += texts.text;
            shifted_row += texts.shifted;
            keyboard_x += keyboard->x;
            lens_x += lens->x;
            last_keyboard_h = keyboard->y;
            last_lens_h = lens->y;
        }
        key_rows.push_back(std::move(keys));
        // A row is as high as its last key: after keys 50 and 30 high the next row starts 30
        // lower. An empty row adds nothing, but still takes a row number and an entry in every row
        // list, so the indexes stay equal.
        keyboard_y += last_keyboard_h;
        lens_y += last_lens_h;
        extra_layout.rows.push_back(std::move(text_row));
        extra_layout.shifted_rows.push_back(std::move(shifted_row));
    }
    extra_layout.valid = true;
    get_log().write(u"(MySkin::Init) read extra layout").write(seconds_since(start)).write(u"\n");
    return true;
}

// Takes characters only and leaves kinds, places and records alone, so nothing here can fail the
// load. The page is built aside and moved in whole.
void MySkin::readSecondExtraPage(const xml::XmlNode& node, uint32_t start) {
    MyLayout page;
    int32_t r = 0;
    for (xml::XmlNode row = node.first_child(); row; row = row.next_sibling(), ++r) {
        std::u16string text_row, shifted_row;
        int32_t k = 0;
        for (xml::XmlNode key = row.first_child(); key; key = key.next_sibling(), ++k) {
            const KeyTexts texts = key_texts(key, r, k);
            text_row += texts.text;
            shifted_row += texts.shifted;
        }
        page.rows.push_back(std::move(text_row));
        page.shifted_rows.push_back(std::move(shifted_row));
    }
    page.valid = true;
    extra_layout2 = std::move(page);
    get_log()
        .write(u"(MySkin::Init) read second extra page")
        .write(seconds_since(start))
        .write(u"\n");
}

}  // namespace tess
