// The background erase that the default window procedure does for
// WM_ERASEBKGND: the class brush over the client area.
#pragma once

#include <windows.h>

namespace tess::platform {

// 1 when the background was erased, 0 when the class has no brush.
LRESULT erase_background(HWND hwnd, HDC hdc);

}  // namespace tess::platform
