// The keyboard's two windows: the keyboard window, a child of the host's
// panel window that shows the keyboard and takes the pen, and the lens
// window, a borderless topmost window above it that shows the enlarged
// excerpt while the pen is down. Both procedures pass their messages on to
// the one MyKeyboard of the input method, then to the default procedure.
#pragma once

#include <windows.h>

namespace tess::lenspanel {

inline constexpr const char16_t* kKeyboardClass = u"OlmoKeyboardIMclass";
inline constexpr const char16_t* kLensClass = u"OlmoKeyboardLensclass";
// The keyboard window's child identifier in the panel.
inline constexpr int kKeyboardWindowId = 100;

// Creates the keyboard window in `panel`, its lens window, and initialises
// the keyboard with both; null when the keyboard window cannot be made.
HWND createKeyboardWindow(HWND panel);
// Creates the lens window at its place above `keyboard_window`, made a
// top-level window once created; null when it cannot be made.
HWND createLensWindow(HWND keyboard_window);
// Destroys both windows and unregisters their classes.
void destroyKeyboardWindows(HWND lens_window, HWND keyboard_window);

LRESULT CALLBACK keyboardWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK lensWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace tess::lenspanel
