// Each character takes a few steps at most: the loop is bounded by the
// number of layouts so that a character no layout holds ends with an error
// instead of cycling for ever.
#include "emulator/Typist.h"

#include <cstdio>
#include <optional>
#include <string>

#include "resources/layouts/LayoutListing.h"
#include "resources/skin/KeyKinds.h"

namespace tess::emulator {

namespace {

std::string describe(char16_t c) {
    char buf[32];
    if (c >= 0x20 && c < 0x7F)
        std::snprintf(buf, sizeof buf, "'%c'", static_cast<char>(c));
    else
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

std::string narrow(const char16_t* text) {
    std::string out;
    for (const char16_t* p = text; *p; ++p)
        out += static_cast<char>(*p);
    return out;
}

// A shift tap after this long is a new press, not the second of a double tap.
constexpr uint32_t kShiftLockMs = 500;

const char kNoDescription[] = "the keyboard does not describe itself";

}  // namespace

// Whether the current layout's keys (plain, shifted) and the keys of each
// page of the extra mode (either way) type a character.
struct Typist::Holders {
    bool plain = false;
    bool shifted = false;
    // Bit p for page p.
    uint32_t extra_pages = 0;

    bool on_page(unsigned page) const { return page < 32 && (extra_pages >> page & 1u) != 0; }
    bool in_extra() const { return extra_pages != 0; }
};

Typist::Typist(IKeyboardDescription* description, std::function<bool(const DescribedKey&)> tap,
               std::function<void(uint32_t)> wait)
    : description_(description), tap_(std::move(tap)), wait_(std::move(wait)) {}

bool Typist::type(const std::u16string& text, std::string& error) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!type_one(text, i, error))
            return false;
    }
    return true;
}

bool Typist::now(DescribedKeyboard& keyboard, std::string& error) const {
    auto read = DescribedKeyboard::read(description_);
    if (!read) {
        error = kNoDescription;
        return false;
    }
    keyboard = std::move(*read);
    return true;
}

bool Typist::holders(char16_t c, Holders& out, std::string& error) const {
    unsigned pages = 0;
    auto with = [&](bool shift, unsigned page, bool& held) {
        auto keyboard = DescribedKeyboard::read_with(description_, shift, page);
        if (!keyboard) {
            error = kNoDescription;
            return false;
        }
        pages = keyboard->extra_pages();
        held = held || keyboard->find_character(c) != nullptr;
        return true;
    };
    out = {};
    if (!with(false, 0, out.plain) || !with(true, 0, out.shifted))
        return false;
    for (unsigned page = 1; page <= pages; ++page) {
        bool held = false;
        if (!with(false, page, held) || !with(true, page, held))
            return false;
        if (held)
            out.extra_pages |= 1u << page;
    }
    return true;
}

// Whether `c` is a capital of the current layout: on its shifted keys only.
bool Typist::needs_shift(char16_t c, std::string& error, bool& needed) const {
    Holders h;
    if (!holders(c, h, error))
        return false;
    needed = h.shifted && !h.plain;
    return true;
}

bool Typist::tap_role(const char16_t* role, std::string& error) {
    DescribedKeyboard keyboard;
    if (!now(keyboard, error))
        return false;
    const DescribedKey* key = keyboard.find(role);
    if (key == nullptr) {
        error = "the keyboard shows no " + narrow(role) + " key";
        return false;
    }
    return tap(*key, error);
}

bool Typist::tap(const DescribedKey& key, std::string& error) {
    if (tap_(key))
        return true;
    error = "the key at row " + std::to_string(key.row) + ", column " + std::to_string(key.column) +
            " lies off the screen";
    return false;
}

bool Typist::type_one(const std::u16string& text, std::size_t i, std::string& error) {
    using namespace key_kind;
    const char16_t c = text[i];
    if (c == u'\n')
        return tap_role(kEnter, error);
    if (c == u' ')
        return tap_role(kSpace, error);

    // Listing the layouts reads the device's folder: only when a switch is due.
    std::optional<std::size_t> layouts;
    auto layout_count = [&] {
        if (!layouts)
            layouts = list_layouts().size();
        return *layouts;
    };
    std::size_t layout_steps = 0;
    for (int step = 0; step < 16; ++step) {
        DescribedKeyboard keyboard;
        if (!now(keyboard, error))
            return false;
        if (const DescribedKey* key = keyboard.find_character(c))
            return tap(*key, error);
        Holders h;
        if (!holders(c, h, error))
            return false;
        const bool in_layout = h.plain || h.shifted;
        bool ok = true;
        if (keyboard.extra()) {
            // In extra mode shift goes straight to locked and back off; the
            // extra key steps on to the next page, or out of the mode.
            ok = h.on_page(keyboard.extra_page()) ? tap_role(kShift, error)
                                                  : tap_role(kExtra, error);
        } else if (in_layout) {
            const bool want_shift = h.shifted && !h.plain;
            if (want_shift && !keyboard.shift()) {
                ok = tap_role(kShift, error);
                // A run of capitals is typed with shift locked.
                bool next_too = false;
                if (ok && i + 1 < text.size()) {
                    ok = needs_shift(text[i + 1], error, next_too);
                    if (ok && next_too)
                        ok = tap_role(kShift, error);
                }
            } else if (!want_shift && keyboard.shift()) {
                if (!keyboard.locked())
                    wait_(kShiftLockMs + 50);
                ok = tap_role(kShift, error);
            } else {
                break;  // shown neither way: the skin lacks the key
            }
        } else if (h.in_extra()) {
            ok = tap_role(kExtra, error);
        } else if (layout_steps++ <= 2 * layout_count() + 1) {
            ok = tap_role(kLayout, error);
        } else {
            break;
        }
        if (!ok)
            return false;
    }
    error = "no key of the keyboard types " + describe(c);
    return false;
}

}  // namespace tess::emulator
