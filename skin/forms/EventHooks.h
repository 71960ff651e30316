// The 24 numbered notifications of the forms framework. A control fires
// one at its container; the container passes it to its listener (a panel,
// a form, a program's object), so a program overrides single hooks on the
// object that should act and everything else travels upward unchanged.
//
// Hooks 0, 2, 4, 9 and 11-23 forward to the next object with the same two
// arguments and return its answer; hooks 1, 3, 5-8 and 10 answer 0 where
// they are. The concrete controls give the numbers their meaning; the
// names below are those the controls use, and hooks no control fires yet
// keep their number as their name.
#pragma once

#include <array>
#include <cstddef>

#include "skin/forms/EventArg.h"

namespace tess::skin {

class Control;

class EventHooks {
  public:
    static constexpr int kHookCount = 24;

    virtual ~EventHooks() = default;
    EventHooks(const EventHooks&) = delete;
    EventHooks& operator=(const EventHooks&) = delete;

    virtual int on_click(Control* sender, EventArg arg);             // 0
    virtual int on_event1(Control* sender, EventArg arg);            // 1
    virtual int on_item_click(Control* sender, EventArg arg);        // 2
    virtual int on_event3(Control* sender, EventArg arg);            // 3
    virtual int on_item_context(Control* sender, EventArg arg);      // 4
    virtual int on_event5(Control* sender, EventArg arg);            // 5
    virtual int on_event6(Control* sender, EventArg arg);            // 6
    virtual int on_event7(Control* sender, EventArg arg);            // 7
    virtual int on_event8(Control* sender, EventArg arg);            // 8
    virtual int on_edit_end(Control* sender, EventArg arg);          // 9
    virtual int on_event10(Control* sender, EventArg arg);           // 10
    virtual int on_event11(Control* sender, EventArg arg);           // 11
    virtual int on_position_changed(Control* sender, EventArg arg);  // 12
    virtual int perform_by_name(Control* sender, EventArg arg);      // 13, arg: std::u16string
    virtual int on_value_requested(Control* sender, EventArg arg);   // 14
    virtual int on_state_changed(Control* sender, EventArg arg);     // 15, pressed or value
    virtual int on_text_changed(Control* sender, EventArg arg);      // 16
    virtual int on_header_click(Control* sender, EventArg arg);      // 17
    virtual int on_header_context(Control* sender, EventArg arg);    // 18
    virtual int on_changed(Control* sender, EventArg arg);           // 19
    virtual int on_event20(Control* sender, EventArg arg);           // 20
    virtual int on_event21(Control* sender, EventArg arg);           // 21
    virtual int on_event22(Control* sender, EventArg arg);           // 22
    virtual int on_event23(Control* sender, EventArg arg);           // 23

    // Hook `number` (0-23) through its slot, as a program that only has the
    // number calls it; 0 for any other number.
    int fire(int number, Control* sender, EventArg arg);

    using Hook = int (EventHooks::*)(Control*, EventArg);
    // The hooks in slot order.
    static const std::array<Hook, kHookCount>& slots();

  protected:
    // `next` receives the forwarded hooks; null ends them with 0.
    explicit EventHooks(EventHooks* next) : next_(next) {}
    EventHooks* next_hooks() const { return next_; }

  private:
    int forward(int number, Control* sender, EventArg arg);

    EventHooks* next_;
};

}  // namespace tess::skin
