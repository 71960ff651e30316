// The device's pen. A press, a move or a lift at a screen point goes, as
// the left-button pointer messages, into the input queue of the window that
// holds the pen capture, or else of the window under the point (the
// deepest visible child); a window that is disabled, or inside a disabled
// one, gets nothing. A press on a top-level window that takes activation
// activates it; a second press within the double-click time and distance
// on a window whose class has CS_DBLCLKS is a double click.
//
// The window under the point may belong to another process of the device
// (the device's table of top-level windows says whose it is), and so may
// the capture: the pen event then goes to that process, which delivers it
// the same way there.
//
// Points are screen coordinates; the messages carry client coordinates.
#pragma once

#include <windows.h>

namespace tess::device {

class Stylus {
  public:
    // Each returns the window the message went to, or null.
    static HWND down(int x, int y);
    static HWND move(int x, int y);
    static HWND up(int x, int y);
    static bool is_down();
    // Forgets the last press (no double click with the next one).
    static void reset();
    // A pen message that another process routed here: delivered to this
    // process's capture or window under the point, activating on a press.
    // Returns the window it went to, or null.
    static HWND arrive(UINT message, int x, int y, bool pressed);
};

}  // namespace tess::device
