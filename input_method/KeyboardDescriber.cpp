/*
 * Numbers the current skin's keys row by row and fills fixed-size records for them and for the
 * keyboard's modes. A key request turns its index into a row and column, and the bounds check
 * there counts the keys first, so a missing skin or window ends in no key. Nothing is cached: an
 * index only has meaning for the skin current at that call.
 */
#include "input_method/KeyboardDescriber.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "input_method/MyKeyboard.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/KeyKinds.h"
#include "resources/skin/MySkin.h"

namespace tess::input_method {

namespace {

// Text longer than the buffer is cut so that the terminator still fits. Units after the terminator
// are left as they were, which is why the callers zero their record first.
void copyText(WCHAR (&out)[kKeyboardTextSize], std::u16string_view text) {
    const size_t n = std::min<size_t>(text.size(), kKeyboardTextSize - 1);
    std::copy_n(text.data(), n, out);
    out[n] = 0;
}

}  // namespace

UINT KeyboardDescriber::keyCount() const {
    const MySkin* skin = keyboard_.currentSkin();
    if (!skin || !IsWindow(keyboard_.keyboardWindow())) {
        return 0;
    }
    size_t count = 0;
    for (const auto& row : skin->key_rows) {
        count += row.size();
    }
    return static_cast<UINT>(std::min<size_t>(count, 0xFFFFFFFFu));
}

// Subtracts whole rows until the rest falls inside one: with rows of 10 and 9 keys, index 12
// leaves 2 and gives row 1, column 2. An empty row subtracts nothing and is passed over.
KeyPos KeyboardDescriber::place(UINT index) const {
    const MySkin* skin = keyboard_.currentSkin();
    if (!skin || index >= keyCount()) {
        return KeyPos::none();
    }
    size_t left = index;
    for (size_t r = 0; r < skin->key_rows.size(); ++r) {
        const size_t keys = skin->key_rows[r].size();
        if (left < keys) {
            return {static_cast<int32_t>(r), static_cast<int32_t>(left)};
        }
        left -= keys;
    }
    return KeyPos::none();
}

KeyboardStateInfo KeyboardDescriber::state() const {
    const KeyboardModes& modes = keyboard_.currentModes();
    KeyboardStateInfo info{};
    info.key_count = keyCount();
    info.shift = modes.shift_on;
    info.locked = modes.shift_locked;
    info.extra = modes.extraMode();
    info.extra_page = static_cast<UINT>(modes.extra_page);
    const MySkin* skin = keyboard_.currentSkin();
    info.extra_pages = static_cast<UINT>(skin ? skinExtraPages(*skin) : 1);
    copyText(info.layout, modes.layout_name);
    return info;
}

std::optional<KeyboardKeyInfo> KeyboardDescriber::key(UINT index) const {
    return key(index, keyboard_.currentModes());
}

std::optional<KeyboardKeyInfo> KeyboardDescriber::key(UINT index, const KeyboardModes& as) const {
    const KeyPos pos = place(index);
    const MySkin* skin = keyboard_.currentSkin();
    const SkinKeyRecord* record = skin ? skinKeyAt(*skin, pos) : nullptr;
    // A null skin gives a null record, so this order of tests keeps *skin from being dereferenced.
    // Pages count from 1 and 0 means extra mode is off, so a page equal to the page count is
    // valid.
    if (!record || as.extra_page < 0 || as.extra_page > skinExtraPages(*skin)) {
        return std::nullopt;
    }
    // The keyboard window's client area starts where its keys do.
    POINT origin{0, 0};
    ClientToScreen(keyboard_.keyboardWindow(), &origin);
    const SkinRect& r = record->keyboard_rect;

    KeyboardKeyInfo info{};
    info.row = pos.row;
    info.column = pos.column;
    info.rect = {origin.x + r.x, origin.y + r.y, origin.x + r.x + r.width,
                 origin.y + r.y + r.height};
    const std::u16string kind = skinKindName(*skin, keyboard_.effectiveTypeIn(pos, as));
    copyText(info.kind, kind);

    const KeyChar key_char = keyboard_.keyCharIn(pos, as);
    // The flag must be tested as well as the character: an arrow glyph from a layout line keeps
    // its character but is a function key.
    const bool types = !key_char.is_function && key_char.ch != KeyChar::kNoChar;
    info.types = types ? key_char.ch : 0;
    // The labels the keyboard draws: the layout key's caption, else the
    // character; the other function keys show pictures only.
    const MyLayout* layout = keyboard_.currentLayout();
    if (layout && record->type == keyboard_.typeOf(key_kind::kLayout)) {
        copyText(info.label, layout->short_caption);
    } else if (types) {
        copyText(info.label, std::u16string(1, key_char.ch));
    }
    return info;
}

}  // namespace tess::input_method
