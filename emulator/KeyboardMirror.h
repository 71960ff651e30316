// What a person sees on the keyboard: where each key sits on the screen and
// what it shows now. The emulator cannot look inside the input method, so
// it reads the same skin and layout files and follows every key it taps
// with the keyboard's own rules for shift, shift lock, extra mode and the
// layout key. `key LABEL` and `type TEXT` find their keys here.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "resources/layouts/MyLayout.h"
#include "resources/skin/MySkin.h"

namespace tess::emulator {

struct KeyAt {
    int row = -1, column = -1;
    bool operator==(const KeyAt&) const = default;
};

class KeyboardMirror {
  public:
    // Reads the skin and the first layout of the booted device.
    bool init();
    bool ready() const { return ready_; }
    // The keyboard's top-left on the screen (the panel's).
    void set_origin(POINT origin) { origin_ = origin; }

    RECT key_rect(KeyAt key) const;
    // The key under a screen point, by the keyboard's hit rules; none
    // outside the keyboard.
    std::optional<KeyAt> hit(int x, int y) const;
    // The key that shows `label` now: a character, a function key's name
    // ("shift", "space", "up_arrow", ...) or the layout key's caption.
    std::optional<KeyAt> find(const std::u16string& label) const;
    // The key's character now (0xFFFF for a function key).
    char16_t character(KeyAt key) const;
    // The key's role name, or empty for a character key.
    std::u16string role(KeyAt key) const;
    // Where `c` is among the character keys of the current source.
    std::optional<KeyAt> find_character(char16_t c) const;

    // Follows the keyboard through a tap of `key` lifted at `now_ms`.
    void tapped(KeyAt key, uint32_t now_ms);

    bool shift_on() const { return shift_on_; }
    bool shift_locked() const { return shift_locked_; }
    bool extra_mode() const { return extra_mode_; }
    const std::u16string& layout_name() const { return layout_name_; }
    // Whether a layout, or the extra layout, holds `c` (normal or shifted).
    static bool holds(const MyLayout& layout, char16_t c, bool shifted);
    const MyLayout& layout() const { return layout_; }
    const MyLayout& extra_layout() const { return skin_.extra_layout; }
    // The layout that the layout key leads to next, without pressing it.
    std::u16string next_layout() const;

  private:
    int32_t kind_of(const std::u16string& name) const;
    int32_t effective_kind(KeyAt key) const;
    const SkinKeyRecord* record(KeyAt key) const;
    void switch_layout();
    void press_shift(uint32_t now_ms);

    MySkin skin_;
    MyLayout layout_;
    bool ready_ = false;
    POINT origin_{0, 0};
    bool shift_on_ = false, shift_locked_ = false, extra_mode_ = false;
    bool typed_since_switch_ = false;
    uint32_t shift_time_ = 0;
    std::u16string layout_name_, previous_layout_name_;
};

}  // namespace tess::emulator
