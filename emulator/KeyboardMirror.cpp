// The rules followed here are the keyboard's own: rows 0 to 2 take their
// characters from the layout (from the extra layout in extra mode, from the
// shifted lines while shift is on), row 3 holds the function keys, the
// arrow glyphs act as keys, and in extra mode four fixed places form the
// arrow cluster.
#include "emulator/KeyboardMirror.h"

#include "input_method/KeyLookup.h"
#include "input_method/KeyboardModes.h"
#include "input_method/SkinAccess.h"
#include "resources/layouts/LayoutChoice.h"

namespace tess::emulator {

namespace {

using input_method::KeyPos;

const char* const kRoles[] = {"shift",     "extra",    "layout",     "space",      "enter",
                              "backspace", "up_arrow", "down_arrow", "left_arrow", "right_arrow"};

std::u16string widen(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

bool KeyboardMirror::init() {
    // Init() runs first because key_rows is only worth counting once the skin is read. With fewer
    // than four rows the mirror stays not ready, and hit() and find() then answer nothing.
    ready_ = skin_.Init(u"good_skin.xml") && skin_.key_rows.size() >= 4;
    layout_name_ = choose_first_layout();
    // Equal names mean there is no earlier layout to go back to, so the first press of the layout
    // key takes choose_next_layout() even after typing.
    previous_layout_name_ = layout_name_;
    layout_.Init(layout_name_);
    return ready_;
}

int32_t KeyboardMirror::kind_of(const std::u16string& name) const {
    auto it = skin_.kind_numbers.find(name);
    return it == skin_.kind_numbers.end() ? 0 : it->second;
}

const SkinKeyRecord* KeyboardMirror::record(KeyAt key) const {
    // Signs are tested before the casts to unsigned, so a default KeyAt of -1, -1 gives null like
    // any other place outside the skin.
    if (key.row < 0 || key.column < 0 || static_cast<std::size_t>(key.row) >= skin_.key_rows.size())
        return nullptr;
    const auto& row = skin_.key_rows[static_cast<std::size_t>(key.row)];
    if (static_cast<std::size_t>(key.column) >= row.size())
        return nullptr;
    return &row[static_cast<std::size_t>(key.column)];
}

RECT KeyboardMirror::key_rect(KeyAt key) const {
    const SkinKeyRecord* r = record(key);
    if (r == nullptr)
        return {};
    // Skin rectangles count from the keyboard's corner. With the origin at x 10, a key at x 5 that
    // is 20 wide spans 15 to 35 on the screen.
    LONG left = origin_.x + r->keyboard_rect.x, top = origin_.y + r->keyboard_rect.y;
    return {left, top, left + r->keyboard_rect.width, top + r->keyboard_rect.height};
}

std::optional<KeyAt> KeyboardMirror::hit(int x, int y) const {
    if (!ready_)
        return std::nullopt;
    SkinPoint size = skin_.keyboard_size();
    // The hit test works in keyboard coordinates, so the origin is taken off the point and the
    // bounds start at 0, 0.
    KeyPos pos = input_method::hitTestRows(
        skin_.key_rows, [](const SkinKeyRecord& k) { return k.keyboard_rect; },
        RECT{0, 0, size.x, size.y}, x - origin_.x, y - origin_.y);
    if (pos.isNone())
        return std::nullopt;
    return KeyAt{pos.row, pos.column};
}

char16_t KeyboardMirror::character(KeyAt key) const {
    // The extra layout belongs to the skin, not to layout_, so switching layouts leaves the
    // characters of extra mode as they were.
    const MyLayout& source = extra_mode_ ? skin_.extra_layout : layout_;
    const auto& lines = shift_on_ ? source.shifted_rows : source.rows;
    const std::u16string* line = key.row >= 0 && static_cast<std::size_t>(key.row) < lines.size()
                                     ? &lines[static_cast<std::size_t>(key.row)]
                                     : nullptr;
    input_method::KeyChar c = input_method::keyCharOfLine(line, key.row, key.column);
    // A key past the end of its line is looked up by its kind, as a
    // function key would be.
    return c.typesNothing() ? input_method::KeyChar::kFunction : c.ch;
}

int32_t KeyboardMirror::effective_kind(KeyAt key) const {
    // In extra mode a place in the arrow cluster takes its kind from there, ahead of the type the
    // skin records for that key.
    const char16_t* arrow =
        extra_mode_ ? input_method::arrowClusterKind(KeyPos{key.row, key.column}) : nullptr;
    if (arrow != nullptr)
        return kind_of(arrow);
    const SkinKeyRecord* r = record(key);
    return r ? r->type : 0;
}

std::u16string KeyboardMirror::role(KeyAt key) const {
    char16_t c = character(key);
    // The character is judged before the kind: a key that shows an ordinary character has no role,
    // whatever type the skin gives it.
    if (c != input_method::KeyChar::kFunction && !input_method::isArrowGlyph(c))
        return {};
    int32_t kind = effective_kind(key);
    for (const char* name : kRoles) {
        if (kind_of(widen(name)) == kind)
            return widen(name);
    }
    return {};
}

std::optional<KeyAt> KeyboardMirror::find_character(char16_t c) const {
    for (int row = 0; row < input_method::kCharacterRows &&
                      static_cast<std::size_t>(row) < skin_.key_rows.size();
         ++row) {
        for (std::size_t col = 0; col < skin_.key_rows[static_cast<std::size_t>(row)].size();
             ++col) {
            KeyAt key{row, static_cast<int>(col)};
            // The role must be empty as well, because an arrow glyph is a character of the layout
            // line yet acts as a key. The first match in row order wins.
            if (character(key) == c && role(key).empty())
                return key;
        }
    }
    return std::nullopt;
}

std::optional<KeyAt> KeyboardMirror::find(const std::u16string& label) const {
    if (!ready_ || label.empty())
        return std::nullopt;
    for (std::size_t row = 0; row < skin_.key_rows.size(); ++row) {
        for (std::size_t col = 0; col < skin_.key_rows[row].size(); ++col) {
            KeyAt key{static_cast<int>(row), static_cast<int>(col)};
            std::u16string name = role(key);
            // Role names and the layout key's caption are tried over the whole keyboard before any
            // character, so a one-letter label equal to the caption finds the layout key.
            if (!name.empty() &&
                (name == label || (name == u"layout" && label == layout_.short_caption)))
                return key;
        }
    }
    if (label.size() == 1)
        return find_character(label[0]);
    return std::nullopt;
}

bool KeyboardMirror::holds(const MyLayout& layout, char16_t c, bool shifted) {
    for (const auto& line : shifted ? layout.shifted_rows : layout.rows) {
        if (line.find(c) != std::u16string::npos)
            return true;
    }
    return false;
}

// The role is read before any state changes, since shift and extra mode decide what the key was
// when it was tapped. Keys with roles not named below, such as enter or the arrows, leave the
// state alone.
void KeyboardMirror::tapped(KeyAt key, uint32_t now_ms) {
    std::u16string name = role(key);
    if (name.empty()) {
        if (character(key) == 0xFFFF)
            return;
        typed_since_switch_ = true;
        // A plain shift lasts for one character; a locked one stays until another key clears it.
        if (shift_on_ && !shift_locked_)
            shift_on_ = false;
    } else if (name == u"space") {
        extra_mode_ = false;
        shift_on_ = shift_locked_ = false;
    } else if (name == u"layout") {
        switch_layout();
    } else if (name == u"shift") {
        press_shift(now_ms);
    } else if (name == u"extra") {
        // Shift and its lock are dropped both on entering and on leaving extra mode.
        shift_on_ = shift_locked_ = false;
        extra_mode_ = !extra_mode_;
    }
}

void KeyboardMirror::press_shift(uint32_t now_ms) {
    // Shift turned on at 1000 and pressed again at 1400 is quick (400 < 500); at 1500 it is not.
    // The unsigned subtraction stays right when the millisecond counter wraps round between the
    // presses.
    bool quick = shift_on_ && !shift_locked_ && now_ms - shift_time_ < 500;
    input_method::KeyboardModes before;
    before.shift_on = shift_on_;
    before.shift_locked = shift_locked_;
    before.extra_mode = extra_mode_;
    const input_method::KeyboardModes after = before.afterShift(quick);
    // The time is kept only when shift goes on, so the next press is measured from that moment.
    if (after.shiftTurnedOnFrom(before))
        shift_time_ = now_ms;
    shift_on_ = after.shift_on;
    shift_locked_ = after.shift_locked;
}

std::u16string KeyboardMirror::next_layout() const {
    // After typing, the key goes back to the remembered layout; without typing, repeated presses
    // walk on through the layouts.
    if (typed_since_switch_ && layout_name_ != previous_layout_name_)
        return previous_layout_name_;
    return choose_next_layout(layout_name_);
}

void KeyboardMirror::switch_layout() {
    // The target is worked out before previous_layout_name_ is overwritten, as next_layout() reads
    // it. Starting on A, a press gives B with A remembered; after typing, a press returns to A and
    // remembers B. Without typing, B moves on to the next layout and A stays remembered.
    std::u16string next = next_layout();
    if (typed_since_switch_ && layout_name_ != previous_layout_name_) {
        previous_layout_name_ = layout_name_;
    }
    layout_name_ = next;
    layout_.Init(layout_name_);
    // Cleared last, because both the choice of the target and the update of the remembered name
    // depend on it.
    typed_since_switch_ = false;
}

}  // namespace tess::emulator
