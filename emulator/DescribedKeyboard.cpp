/*
 * Takes a snapshot of the keyboard through its description interface, then answers from that copy
 * alone. Both public ways of reading end in the private `read`, which fetches the state first,
 * because it gives the number of keys, and then each key by index. The lookups and the JSON line
 * work on the stored keys, so a later change of the keyboard shows only after another read.
 */
#include "emulator/DescribedKeyboard.h"

#include "input_method/KeyLookup.h"
#include "resources/skin/KeyKinds.h"
#include "tools/json/JsonLine.h"

namespace tess::emulator {

namespace {

// A text of a record: up to its NUL, never past its array.
std::u16string text_of(const WCHAR (&text)[kKeyboardTextSize]) {
    // The size is tested before the element, so a text that fills its array without a NUL is taken
    // whole.
    size_t n = 0;
    while (n < kKeyboardTextSize && text[n] != 0)
        ++n;
    return std::u16string(text, n);
}

// A keyboard describes a few hundred keys at the most; a count beyond this
// is not believed.
constexpr UINT kMostKeys = 4096;
// Pages of the extra mode a description may claim; the keyboard has two at
// most, and whoever steps through them must be able to count them.
constexpr UINT kMostExtraPages = 8;

}  // namespace

// A key that types a character has no role whatever its kind says, and a kind missing from
// `kRoles` gives none either.
std::u16string DescribedKey::role() const {
    if (types != 0)
        return {};
    for (const char16_t* name : key_kind::kRoles) {
        if (kind == name)
            return kind;
    }
    return {};
}

std::optional<DescribedKeyboard> DescribedKeyboard::read(IKeyboardDescription* description) {
    return read(description, std::nullopt);
}

// Only the keys follow `shift` and `extra_page`; the mode flags and the layout still come from the
// keyboard's present state.
std::optional<DescribedKeyboard> DescribedKeyboard::read_with(IKeyboardDescription* description,
                                                              bool shift, unsigned extra_page) {
    return read(description, std::make_pair(shift, extra_page));
}

std::optional<DescribedKeyboard> DescribedKeyboard::read(
    IKeyboardDescription* description, std::optional<std::pair<bool, unsigned>> with) {
    if (description == nullptr)
        return std::nullopt;
    KeyboardStateInfo state{};
    // Checked before the loop, which trusts `key_count`.
    if (FAILED(description->GetState(&state)) || state.key_count > kMostKeys ||
        state.extra_pages > kMostExtraPages)
        return std::nullopt;
    DescribedKeyboard keyboard;
    keyboard.shift_ = state.shift != FALSE;
    keyboard.locked_ = state.locked != FALSE;
    keyboard.extra_ = state.extra != FALSE;
    keyboard.extra_page_ = state.extra_page;
    keyboard.extra_pages_ = state.extra_pages;
    keyboard.layout_ = text_of(state.layout);
    for (UINT i = 0; i < state.key_count; ++i) {
        KeyboardKeyInfo info{};
        const HRESULT hr = with ? description->GetKeyWith(i, with->first, with->second, &info)
                                : description->GetKey(i, &info);
        // One failed key discards the whole snapshot, so callers never see a keyboard with gaps.
        if (FAILED(hr))
            return std::nullopt;
        keyboard.keys_.push_back({info.row, info.column, info.rect, text_of(info.kind),
                                  text_of(info.label), static_cast<char16_t>(info.types)});
    }
    return keyboard;
}

// Roles are tried before characters: "space" matches a role, while "g" falls through to the key
// that types it. The pointer leads into `keys_` and must not outlive it.
const DescribedKey* DescribedKeyboard::find(const std::u16string& label) const {
    if (label.empty())
        return nullptr;
    for (const DescribedKey& key : keys_) {
        const std::u16string role = key.role();
        if (!role.empty() && (role == label || (role == key_kind::kLayout && key.label == label)))
            return &key;
    }
    return label.size() == 1 ? find_character(label[0]) : nullptr;
}

const DescribedKey* DescribedKeyboard::find_character(char16_t c) const {
    // Zero marks keys that type nothing, so searching for it would return a function key.
    if (c == 0)
        return nullptr;
    for (const DescribedKey& key : keys_) {
        if (key.row < input_method::kCharacterRows && key.types == c)
            return &key;
    }
    return nullptr;
}

std::string DescribedKeyboard::json() const {
    json::Json keys = json::Json::array();
    for (const DescribedKey& key : keys_) {
        keys.push_back({{"row", key.row},
                        {"column", key.column},
                        {"kind", json::text(key.kind)},
                        {"label", json::text(key.label)},
                        {"rect", json::rect(key.rect)}});
    }
    return json::line({{"keys", std::move(keys)},
                       {"shift", shift_},
                       {"locked", locked_},
                       {"extra", extra_},
                       {"layout", json::text(layout_)}});
}

}  // namespace tess::emulator
