// The keyboard's modes: shift and its lock, the extra mode and its page, the
// active layout and the one before it, and whether a character was typed
// since the last layout switch. A plain value: each key that changes a mode
// is a pure step from one value to the next, so that the rules read, and are
// tested, apart from the drawing, the timers and the files they are fed
// from.
#pragma once

#include <optional>
#include <string>

namespace tess::input_method {

struct KeyboardModes {
    bool shift_on = false;
    // Implies shift_on.
    bool shift_locked = false;
    // The extra mode: 0 while it is off, else the page of the skin's extra
    // layout whose characters the keys type (1 or 2); the arrow cluster is
    // active on every page.
    int extra_page = 0;
    bool typed_since_switch = false;
    std::u16string layout_name;
    std::u16string previous_layout_name;

    bool operator==(const KeyboardModes&) const = default;

    bool extraMode() const { return extra_page != 0; }

    // The keyboard set up again showing `layout`: shift, its lock and extra
    // mode end; the layout is the current and the previous one. Whether a
    // character was typed is kept.
    KeyboardModes restarted(const std::u16string& layout) const;

    // The shift key. A press clears a lock; in extra mode it locks at once;
    // a second press soon after the one that turned shift on
    // (`quick_second_press`) locks it, a later one turns shift off;
    // otherwise it turns shift on.
    KeyboardModes afterShift(bool quick_second_press) const;
    // Whether going from `before` to this value turned shift on unlocked:
    // the press that a quick second press is measured from.
    bool shiftTurnedOnFrom(const KeyboardModes& before) const;

    // The extra key, on a skin whose extra layout has `pages` pages (one or
    // two): shift and its lock end, and the mode steps off -> page 1 ->
    // page 2 -> off, or flips between off and its one page.
    KeyboardModes afterExtra(int pages) const;
    // The space key: extra mode, shift and its lock end.
    KeyboardModes afterSpace() const;
    // A character sent: shift applies to one character unless locked.
    KeyboardModes afterCharacter() const;

    // The layout key, with the active layout listed after the current one
    // (wrapping round; the first for a current one not listed), or nothing
    // when no layout is active, and whether the layout before is still
    // active. Presses without typing step through the list; one press after
    // typing returns to the layout before, unless it was unticked since:
    // then it steps, for a layout the user unticked is not shown again.
    KeyboardModes afterLayoutKey(const std::optional<std::u16string>& listed_next,
                                 bool previous_still_active) const;
};

}  // namespace tess::input_method
