// The face the shell's own menus write in, and the screen's scale (1 at
// 96 DPI, else 2) their sizes follow.
#pragma once

#include <windows.h>

namespace tess::platform {

int shell_scale();
// A font of `points` at the screen's scale; the caller deletes it.
HFONT create_shell_font(int points);
// Width of `text` in `font`.
int shell_text_width(HFONT font, const WCHAR* text);

}  // namespace tess::platform
