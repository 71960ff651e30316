// The rules followed here are the keyboard's own: rows 0 to 2 take their
// characters from the layout (from the extra layout in extra mode, from the
// shifted lines while shift is on), row 3 holds the function keys, the
// arrow glyphs act as keys, and in extra mode four fixed places form the
// arrow cluster.
#include "emulator/KeyboardMirror.h"

#include "resources/layouts/LayoutChoice.h"

namespace tess::emulator {

namespace {

bool is_arrow_glyph(char16_t c) {
    return c >= 0x2190 && c <= 0x2193;
}

const char* const kRoles[] = {"shift",     "extra",    "layout",     "space",      "enter",
                              "backspace", "up_arrow", "down_arrow", "left_arrow", "right_arrow"};

std::u16string widen(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

bool KeyboardMirror::init() {
    ready_ = skin_.Init(u"good_skin.xml") && skin_.key_rows.size() >= 4;
    layout_name_ = choose_first_layout();
    previous_layout_name_ = layout_name_;
    layout_.Init(layout_name_);
    return ready_;
}

int32_t KeyboardMirror::kind_of(const char* name) const {
    auto it = skin_.kind_numbers.find(widen(name));
    return it == skin_.kind_numbers.end() ? 0 : it->second;
}

const SkinKeyRecord* KeyboardMirror::record(KeyAt key) const {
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
    LONG left = origin_.x + r->keyboard.x, top = origin_.y + r->keyboard.y;
    return {left, top, left + r->keyboard.width, top + r->keyboard.height};
}

std::optional<KeyAt> KeyboardMirror::hit(int x, int y) const {
    if (!ready_)
        return std::nullopt;
    SkinPoint size = skin_.keyboard_size();
    int cx = x - origin_.x, cy = y - origin_.y;
    if (cx < 0 || cy < 0 || cx >= size.x || cy >= size.y)
        return std::nullopt;
    std::size_t row = 0;
    while (row + 1 < skin_.key_rows.size() && !skin_.key_rows[row].empty() &&
           skin_.key_rows[row][0].keyboard.y + skin_.key_rows[row][0].keyboard.height <= cy)
        ++row;
    const auto& keys = skin_.key_rows[row];
    std::size_t column = 0;
    while (column + 1 < keys.size() && keys[column].keyboard.x + keys[column].keyboard.width <= cx)
        ++column;
    return KeyAt{static_cast<int>(row), static_cast<int>(column)};
}

char16_t KeyboardMirror::character(KeyAt key) const {
    if (key.row < 0 || key.row >= 3)
        return 0xFFFF;
    const MyLayout& source = extra_mode_ ? skin_.extra_layout : layout_;
    const auto& lines = shift_on_ ? source.shifted_rows : source.rows;
    if (static_cast<std::size_t>(key.row) >= lines.size())
        return 0xFFFF;
    const std::u16string& line = lines[static_cast<std::size_t>(key.row)];
    if (key.column < 0 || static_cast<std::size_t>(key.column) >= line.size())
        return 0xFFFF;
    return line[static_cast<std::size_t>(key.column)];
}

int32_t KeyboardMirror::effective_kind(KeyAt key) const {
    if (extra_mode_) {
        if (key == KeyAt{1, 5})
            return kind_of("up_arrow");
        if (key == KeyAt{2, 4})
            return kind_of("left_arrow");
        if (key == KeyAt{2, 5})
            return kind_of("down_arrow");
        if (key == KeyAt{2, 6})
            return kind_of("right_arrow");
    }
    const SkinKeyRecord* r = record(key);
    return r ? r->kind : 0;
}

std::u16string KeyboardMirror::role(KeyAt key) const {
    char16_t c = character(key);
    if (c != 0xFFFF && !is_arrow_glyph(c))
        return {};
    int32_t kind = effective_kind(key);
    for (const char* name : kRoles) {
        if (kind_of(name) == kind)
            return widen(name);
    }
    return {};
}

std::optional<KeyAt> KeyboardMirror::find_character(char16_t c) const {
    for (int row = 0; row < 3 && static_cast<std::size_t>(row) < skin_.key_rows.size(); ++row) {
        for (std::size_t col = 0; col < skin_.key_rows[static_cast<std::size_t>(row)].size();
             ++col) {
            KeyAt key{row, static_cast<int>(col)};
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

void KeyboardMirror::tapped(KeyAt key, uint32_t now_ms) {
    std::u16string name = role(key);
    if (name.empty()) {
        if (character(key) == 0xFFFF)
            return;
        typed_since_switch_ = true;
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
        shift_on_ = shift_locked_ = false;
        extra_mode_ = !extra_mode_;
    }
}

void KeyboardMirror::press_shift(uint32_t now_ms) {
    if (shift_locked_) {
        shift_on_ = shift_locked_ = false;
    } else if (extra_mode_) {
        shift_on_ = shift_locked_ = true;
    } else if (shift_on_) {
        if (now_ms - shift_time_ < 500)
            shift_locked_ = true;
        else
            shift_on_ = false;
    } else {
        shift_on_ = true;
        shift_time_ = now_ms;
    }
}

std::u16string KeyboardMirror::next_layout() const {
    if (typed_since_switch_ && layout_name_ != previous_layout_name_)
        return previous_layout_name_;
    return choose_next_layout(layout_name_);
}

void KeyboardMirror::switch_layout() {
    std::u16string next = next_layout();
    if (typed_since_switch_ && layout_name_ != previous_layout_name_) {
        previous_layout_name_ = layout_name_;
    }
    layout_name_ = next;
    layout_.Init(layout_name_);
    typed_since_switch_ = false;
}

}  // namespace tess::emulator
