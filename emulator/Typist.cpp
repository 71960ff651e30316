// Each character takes a few steps at most: the loop is bounded by the
// number of layouts so that a character no layout holds ends with an error
// instead of cycling for ever.
#include "emulator/Typist.h"

#include <cstdio>
#include <optional>
#include <string>

#include "resources/layouts/LayoutListing.h"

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

// A shift tap after this long is a new press, not the second of a double tap.
constexpr uint32_t kShiftLockMs = 500;

}  // namespace

Typist::Typist(KeyboardMirror& mirror, std::function<bool(KeyAt)> tap,
               std::function<void(uint32_t)> wait)
    : mirror_(mirror), tap_(std::move(tap)), wait_(std::move(wait)) {}

bool Typist::type(const std::u16string& text, std::string& error) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!type_one(text, i, error))
            return false;
    }
    return true;
}

bool Typist::tap_role(const char16_t* role, std::string& error) {
    auto key = mirror_.find(role);
    if (!key) {
        std::string name;
        for (const char16_t* p = role; *p; ++p)
            name += static_cast<char>(*p);
        error = "the keyboard shows no " + name + " key";
        return false;
    }
    return tap(*key, error);
}

bool Typist::tap(KeyAt key, std::string& error) {
    if (tap_(key))
        return true;
    error = "the key at row " + std::to_string(key.row) + ", column " + std::to_string(key.column) +
            " lies off the screen";
    return false;
}

// Whether `c` is a capital of the current layout: on a shifted line only.
bool Typist::needs_shift(char16_t c) const {
    const MyLayout& layout = mirror_.layout();
    return KeyboardMirror::holds(layout, c, true) && !KeyboardMirror::holds(layout, c, false);
}

bool Typist::type_one(const std::u16string& text, std::size_t i, std::string& error) {
    const char16_t c = text[i];
    if (c == u'\n')
        return tap_role(u"enter", error);
    if (c == u' ')
        return tap_role(u"space", error);

    // Listing the layouts reads the device's folder: only when a switch is due.
    std::optional<std::size_t> layouts;
    auto layout_count = [&] {
        if (!layouts)
            layouts = list_layouts().size();
        return *layouts;
    };
    std::size_t layout_steps = 0;
    for (int step = 0; step < 16; ++step) {
        if (auto key = mirror_.find_character(c))
            return tap(*key, error);
        const MyLayout& extra = mirror_.extra_layout();
        const bool in_extra =
            KeyboardMirror::holds(extra, c, false) || KeyboardMirror::holds(extra, c, true);
        const MyLayout& layout = mirror_.layout();
        const bool in_layout =
            KeyboardMirror::holds(layout, c, false) || KeyboardMirror::holds(layout, c, true);
        bool ok = true;
        if (mirror_.extra_mode()) {
            // In extra mode shift goes straight to locked and back off.
            ok = in_extra ? tap_role(u"shift", error) : tap_role(u"extra", error);
        } else if (in_layout) {
            const bool want_shift = needs_shift(c);
            if (want_shift && !mirror_.shift_on()) {
                ok = tap_role(u"shift", error);
                // A run of capitals is typed with shift locked.
                if (ok && i + 1 < text.size() && needs_shift(text[i + 1]))
                    ok = tap_role(u"shift", error);
            } else if (!want_shift && mirror_.shift_on()) {
                if (!mirror_.shift_locked())
                    wait_(kShiftLockMs + 50);
                ok = tap_role(u"shift", error);
            } else {
                break;  // shown neither way: the skin lacks the key
            }
        } else if (in_extra) {
            ok = tap_role(u"extra", error);
        } else if (layout_steps++ <= 2 * layout_count() + 1) {
            ok = tap_role(u"layout", error);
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
