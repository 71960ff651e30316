// The window tree of this process: the lock that guards every window, the
// z-order of top-level windows, and the geometry helpers the API functions
// share. Top-level windows are kept topmost first, the WS_EX_TOPMOST band
// above the others; children are kept the same way in their parent.
//
// Functions marked "locked" expect the caller to hold `lock()`. Window
// procedures are never called with the lock held.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <vector>

#include "Window.h"

namespace tess::platform {

class WindowManager {
  public:
    static WindowManager& instance();

    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }

    // A live window of this process (not a stand-in for another process's).
    std::shared_ptr<Window> local(HWND hwnd) const;
    // A live window, local or a stand-in.
    std::shared_ptr<Window> any(HWND hwnd) const;

    // locked: top-level windows, front to back.
    std::vector<HWND>& top_levels() { return top_levels_; }
    // locked: the list a window sits in (its parent's children or the
    // top-level list).
    std::vector<HWND>& siblings(const Window& w);

    // locked: places `w` in its sibling list: in front of its band
    // (HWND_TOP), at the back (HWND_BOTTOM), or just behind `after`.
    void place_in_z_order(Window& w, HWND after);
    void remove_from_z_order(const Window& w);
    // locked: brings a top-level window and the windows it owns to the front.
    void raise(Window& w);

    // locked: geometry in screen coordinates.
    RECT window_rect_on_screen(const Window& w);
    POINT client_origin_on_screen(const Window& w);
    // locked: the client rectangle in client coordinates (0, 0, w, h).
    static RECT client_rect(const Window& w);
    // locked: the window and every ancestor carry WS_VISIBLE.
    bool is_visible(const Window& w);
    // locked: `ancestor` is a parent, grandparent... of `w`.
    bool is_descendant(HWND ancestor, const Window& w);
    HWND top_level_of(HWND hwnd);

    // locked: invalidates, in every visible window of the device but
    // `except` (and its descendants), what lies under `screen`; used when a
    // window moves away or disappears and uncovers what was behind it. The
    // device's table learns of `except` first, so that what the other
    // processes repaint is clipped by where it is now.
    void expose(const RECT& screen, HWND except);
    // locked: the same within this process only.
    void expose_local(const RECT& screen, HWND except);
    // locked: tells the device's table what a top-level window is now
    // (rectangle, styles, owner, text); nothing for a child.
    void publish(const Window& w);
    // locked: unions `client` (client coordinates) into the update region.
    void invalidate(Window& w, const RECT& client, bool erase);
    // locked: removes `client` (everything when null) from the update region.
    void validate(Window& w, const RECT* client);

    // Every live local window, in handle order.
    std::vector<HWND> all_local();

  private:
    std::recursive_mutex mutex_;
    std::vector<HWND> top_levels_;
};

// Small rectangle helpers shared by the window code.
bool rect_empty(const RECT& r);
RECT rect_intersect(const RECT& a, const RECT& b);
RECT rect_union(const RECT& a, const RECT& b);
RECT rect_offset(const RECT& r, LONG dx, LONG dy);

}  // namespace tess::platform
