/*
 * Dispatches numbered notifications along a chain of objects. fire() turns a number into a member
 * pointer and calls it virtually, so a derived class's override answers first. A default hook that
 * passes the event on uses forward(), which fires the same number at the next object; the final
 * answer returns through the callers. Table order and the numbers given to forward() must
 * therefore agree.
 */
#include "skin/forms/EventHooks.h"

namespace tess::skin {

// An entry's index is its hook number, so entries must not be reordered. The pointers name
// EventHooks members, yet calls through them still reach overrides, because a pointer to a virtual
// function dispatches on the object.
const std::array<EventHooks::Hook, EventHooks::kHookCount>& EventHooks::slots() {
    static const std::array<Hook, kHookCount> table = {
        &EventHooks::on_click,
        &EventHooks::on_event1,
        &EventHooks::on_item_click,
        &EventHooks::on_event3,
        &EventHooks::on_item_context,
        &EventHooks::on_event5,
        &EventHooks::on_event6,
        &EventHooks::on_event7,
        &EventHooks::on_event8,
        &EventHooks::on_edit_end,
        &EventHooks::on_event10,
        &EventHooks::on_event11,
        &EventHooks::on_position_changed,
        &EventHooks::perform_by_name,
        &EventHooks::on_value_requested,
        &EventHooks::on_state_changed,
        &EventHooks::on_text_changed,
        &EventHooks::on_header_click,
        &EventHooks::on_header_context,
        &EventHooks::on_changed,
        &EventHooks::on_event20,
        &EventHooks::on_event21,
        &EventHooks::on_event22,
        &EventHooks::on_event23,
    };
    return table;
}

// The number indexes the table directly, hence the check: 23 reaches the last slot, while -1 and
// 24 answer 0 without a call.
int EventHooks::fire(int number, Control* sender, EventArg arg) {
    if (number < 0 || number >= kHookCount) {
        return 0;
    }
    return (this->*slots()[static_cast<size_t>(number)])(sender, arg);
}

// next_ is not owned, so it must outlive the events sent through this object.
int EventHooks::forward(int number, Control* sender, EventArg arg) {
    return next_ != nullptr ? next_->fire(number, sender, arg) : 0;
}

// clang-format off
int EventHooks::on_click(Control* s, EventArg a) { return forward(0, s, a); }
// Ends the chain here; a subclass that wants the next object to hear this number must pass it on
// through next_hooks().
int EventHooks::on_event1(Control*, EventArg) { return 0; }
int EventHooks::on_item_click(Control* s, EventArg a) { return forward(2, s, a); }
int EventHooks::on_event3(Control*, EventArg) { return 0; }
int EventHooks::on_item_context(Control* s, EventArg a) { return forward(4, s, a); }
int EventHooks::on_event5(Control*, EventArg) { return 0; }
int EventHooks::on_event6(Control*, EventArg) { return 0; }
int EventHooks::on_event7(Control*, EventArg) { return 0; }
int EventHooks::on_event8(Control*, EventArg) { return 0; }
int EventHooks::on_edit_end(Control* s, EventArg a) { return forward(9, s, a); }
int EventHooks::on_event10(Control*, EventArg) { return 0; }
// The literal must match the slot: 12 here would run the next object's on_position_changed.
int EventHooks::on_event11(Control* s, EventArg a) { return forward(11, s, a); }
int EventHooks::on_position_changed(Control* s, EventArg a) { return forward(12, s, a); }
int EventHooks::perform_by_name(Control* s, EventArg a) { return forward(13, s, a); }
int EventHooks::on_value_requested(Control* s, EventArg a) { return forward(14, s, a); }
int EventHooks::on_state_changed(Control* s, EventArg a) { return forward(15, s, a); }
int EventHooks::on_text_changed(Control* s, EventArg a) { return forward(16, s, a); }
int EventHooks::on_header_click(Control* s, EventArg a) { return forward(17, s, a); }
int EventHooks::on_header_context(Control* s, EventArg a) { return forward(18, s, a); }
int EventHooks::on_changed(Control* s, EventArg a) { return forward(19, s, a); }
int EventHooks::on_event20(Control* s, EventArg a) { return forward(20, s, a); }
int EventHooks::on_event21(Control* s, EventArg a) { return forward(21, s, a); }
int EventHooks::on_event22(Control* s, EventArg a) { return forward(22, s, a); }
int EventHooks::on_event23(Control* s, EventArg a) { return forward(23, s, a); }
// clang-format on

}  // namespace tess::skin
