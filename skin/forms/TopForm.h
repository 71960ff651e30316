// What a container needs of the form whose window shows it: somewhere to
// collect the area to redraw and a window for its controls' timers. The
// top-level form is one (its window keeps the dirty rectangle); a panel's
// nested container shares the top form of the panel's container. A form
// built without a window (for inspection) has none, and then repaints,
// timers, OK buttons and menu entries do nothing.
#pragma once

#include <windows.h>

namespace tess::skin {

class Control;
class MenuEntryProvider;

class TopForm {
  public:
    virtual ~TopForm() = default;

    // The window that shows the form; null while it has none.
    virtual HWND window() const = 0;
    // Adds (origin, size), in the window's client coordinates, to the area
    // to redraw at the next paint.
    virtual void invalidate(POINT origin, SIZE size) = 0;
    // A window timer of `seconds` (milliseconds truncated) with an id from
    // the process-wide counter; 0 when the form has no window.
    virtual int start_timer(double seconds);
    virtual void stop_timer(int id);

    // The buttons the window's OK command clicks, first usable first.
    virtual void register_button_ok(Control* control);
    virtual void unregister_button_ok(Control* control);
    // The soft-key entries the form's menus are made of; registering or
    // unregistering one is a change of the menus.
    virtual void register_menu_provider(MenuEntryProvider* provider);
    virtual void unregister_menu_provider(MenuEntryProvider* provider);
    // Something a menu shows has changed: the menus are made again when
    // next shown.
    virtual void menus_changed();
};

// The next id of the process-wide timer counter: 1 first, and only growing,
// so an id never names two timers of one window.
int next_timer_id();

}  // namespace tess::skin
