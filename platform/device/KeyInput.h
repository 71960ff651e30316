// Characters typed on the device, as an input panel host types them: each
// goes as WM_CHAR to the window that has the input focus in the process
// that owns the device's active window, whichever process that is.
#pragma once

namespace tess::device {

class KeyInput {
  public:
    // False when no window of the device has the focus.
    static bool type_character(char16_t c);
};

}  // namespace tess::device
