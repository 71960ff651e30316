/*
 * Computes each mode change on a copy and returns it, so a step has no effect until the caller
 * stores the result. Typing a character sets a flag that the layout key reads and clears, which
 * decides between stepping on and going back.
 */
#include "input_method/KeyboardModes.h"

#include <algorithm>
#include <utility>

namespace tess::input_method {

namespace {

// The layout the keyboard falls back to when no layout is active.
constexpr char16_t kDefaultLayout[] = u"english";

}  // namespace

KeyboardModes KeyboardModes::restarted(const std::u16string& layout) const {
    KeyboardModes next = *this;
    next.shift_on = false;
    next.shift_locked = false;
    next.extra_page = 0;
    next.layout_name = layout;
    next.previous_layout_name = layout;
    return next;
}

// The lock is tested first; otherwise extra mode would lock again on every press and shift could
// not be released there.
KeyboardModes KeyboardModes::afterShift(bool quick_second_press) const {
    KeyboardModes next = *this;
    if (shift_locked) {
        next.shift_on = false;
        next.shift_locked = false;
    } else if (extraMode() || (shift_on && quick_second_press)) {
        next.shift_on = true;
        next.shift_locked = true;
    } else {
        next.shift_on = !shift_on;
    }
    return next;
}

bool KeyboardModes::shiftTurnedOnFrom(const KeyboardModes& before) const {
    return shift_on && !shift_locked && !before.shift_on;
}

KeyboardModes KeyboardModes::afterExtra(int pages) const {
    KeyboardModes next = *this;
    next.shift_on = false;
    next.shift_locked = false;
    // A skin's extra layout has at least its first page, even without rows.
    next.extra_page = extra_page < std::max(pages, 1) ? extra_page + 1 : 0;
    return next;
}

KeyboardModes KeyboardModes::afterSpace() const {
    KeyboardModes next = *this;
    next.extra_page = 0;
    next.shift_on = false;
    next.shift_locked = false;
    return next;
}

KeyboardModes KeyboardModes::afterCharacter() const {
    KeyboardModes next = *this;
    next.typed_since_switch = true;
    if (!shift_locked) {
        next.shift_on = false;
    }
    return next;
}

// With A, B and C listed and A both current and previous, two presses reach C with A still
// previous; typing and a press then swap to A, with C previous. Equal names step instead, since a
// swap would change nothing.
KeyboardModes KeyboardModes::afterLayoutKey(const std::optional<std::u16string>& listed_next,
                                            bool previous_still_active) const {
    KeyboardModes next = *this;
    if (!listed_next) {
        next.layout_name = kDefaultLayout;
        next.previous_layout_name = kDefaultLayout;
    } else if (!typed_since_switch || layout_name == previous_layout_name ||
               !previous_still_active) {
        // The previous name stays: typing and one press go back to it.
        next.layout_name = *listed_next;
    } else {
        std::swap(next.layout_name, next.previous_layout_name);
    }
    // Cleared on every path, so a further press without typing steps through the list.
    next.typed_since_switch = false;
    return next;
}

}  // namespace tess::input_method
