// The system's plain edit window class "edit": a single line of text with
// a caret and a selection, typed into through WM_CHAR and the arrow keys,
// that tells its parent of every change of its text with EN_CHANGE.
#pragma once

#include <windows.h>

namespace tess::platform {

LRESULT CALLBACK edit_window_proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

}  // namespace tess::platform
