// The edit field's side of the device clipboard: Unicode text in and out.
// A clipboard that cannot be opened makes both do nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tess::skin {

// Empties the clipboard and puts `text` on it with a terminating zero.
void copy_to_clipboard(HWND owner, const std::u16string& text);
// The clipboard's text without its terminating zero and without any
// character below 32 (a pasted line break disappears); nothing when it
// holds no usable Unicode text.
std::optional<std::u16string> paste_from_clipboard(HWND owner);

}  // namespace tess::skin
